#pragma once

#include "toolkit/qt/start/DescriptorReserve.h"

#include <QApplication>
#include <QTranslator>

namespace toolkit::native {

// Qt's application object, with the descriptors the boxes need.
class Application : public QApplication {
    Q_OBJECT

public:
    // Started where no display can be opened, or with an open-files limit
    // too low for the window that cannot be raised, says so in one line and
    // ends the process with exit code 1.
    Application(int& argc, char** argv);

    // Qt's own texts (context menus, box buttons) in the window's language,
    // loaded before the first of them is made rather than at start, which
    // draws none; without the translation installed they stay in English.
    static void LoadQtTexts();

    // The descriptors every box releases while it is shown; null without
    // an application object.
    static DescriptorReserve* Reserve();

private:
    QTranslator qt_translation_;
    bool qt_texts_loaded_ = false;
    DescriptorReserve descriptor_reserve_;
};

}  // namespace toolkit::native
