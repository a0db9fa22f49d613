#pragma once

#include "toolkit/Label.h"

#include <QLabel>
#include <QString>

namespace toolkit::native {

// The label on Qt's, with plain text only; a shortened line follows the
// form's width.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    toolkit::Label& Surface() { return surface_; }

    // Shows the line shortened to the form's width (see
    // toolkit::Label::SetTextShortening), again on every resize of the form.
    void Shorten(const QString& kept, const QString& shortened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shorten();

    toolkit::Label surface_{*this};
    QString kept_;
    QString shortened_;
};

}  // namespace toolkit::native
