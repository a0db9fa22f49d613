#pragma once

#include "toolkit/MessageDialog.h"
#include "toolkit/ShownText.h"

#include <QDialog>

#include <string_view>

class QDialogButtonBox;
class QLabel;
class QTextEdit;

namespace toolkit::native {

// The box both show. Its whole message is visible: the text wraps at word
// boundaries and, for a token wider than the box, at any character, within
// a box no wider than the screen; the box is at least as wide as its title
// needs. The text can be selected with the mouse and copied with Ctrl+C
// (the whole text when nothing is selected), as it was given. Texts are
// never read as markup.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    enum class Icon { None, Error };

    MessageDialog(Icon icon, const QString& title, std::string_view text, QWidget* parent);

    // The message as the box shows it; the view shows it laid out, one
    // position for each UTF-16 unit of it, a line break included.
    QString text() const;
    QTextEdit* TextView() const { return text_; }
    // The shown message against the given one.
    const ShownText& Message() const { return message_; }
    QDialogButtonBox* Buttons() const { return buttons_; }
    Icon icon() const { return icon_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitToScreen();

    Icon icon_;
    ShownText message_;
    QLabel* icon_label_;
    QTextEdit* text_;
    QDialogButtonBox* buttons_;
};

}  // namespace toolkit::native
