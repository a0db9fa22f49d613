#pragma once

#include "toolkit/MessageBox.h"
#include "toolkit/TextRules.h"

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

    // The message as the box shows it; the view shows it laid out.
    QString text() const { return text_shown_; }
    QTextEdit* TextView() const { return text_; }

    // The message as it was given: the shown one without the box's isolates.
    QString GivenText() const { return Copied(0, text_shown_.size()); }
    // A place in the shown text as one in the given text, and back; a place
    // inside the isolates is the one after them.
    qsizetype GivenOffset(qsizetype shown) const;
    qsizetype ShownOffset(qsizetype given) const;
    QDialogButtonBox* Buttons() const { return buttons_; }
    Icon icon() const { return icon_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitToScreen();
    // The shown text from `from` to `to`, without the box's isolates.
    QString Copied(qsizetype from, qsizetype to) const;

    Icon icon_;
    IsolateRuns isolates_;  // the ones the box put in, in the shown text
    QString text_shown_;
    QLabel* icon_label_;
    QTextEdit* text_;
    QDialogButtonBox* buttons_;
};

}  // namespace toolkit::native
