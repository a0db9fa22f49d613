#pragma once

#include "toolkit/Button.h"

#include <QPushButton>

namespace toolkit::native {

// The button on Qt's push button, which Enter activates as Space does.
class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(QWidget* parent = nullptr);

    toolkit::Button& Surface() { return surface_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    toolkit::Button surface_{*this};
};

}  // namespace toolkit::native
