#include "toolkit/qt/MessageDialog.h"

#include "toolkit/qt/Application.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/MessageDialogAccessible.h"
#include "toolkit/qt/MessageTextAccessible.h"
#include "toolkit/qt/Utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

namespace toolkit {
namespace native {
namespace {

// Room the window manager's title bar takes besides the title: the window
// icon and three buttons, with some padding.
constexpr int kTitleBarAllowance = 140;
// Room for the window manager's frame on either side of the box, and for
// its title bar above it.
constexpr int kFrameAllowance = 8;
constexpr int kTitleBarHeight = 32;

void ShowBox(MessageDialog::Icon icon, const toolkit::Form* owner, std::string_view title,
             std::string_view text)
{
    // Any box may come at the descriptor limit, and one that cannot be
    // drawn cannot be closed either.
    DescriptorReserve::Released released(Application::Reserve());
    // Its button's text; read after the release, at the limit reading it
    // takes a descriptor.
    Application::LoadQtTexts();
    // Before the view is made: a screen reader may ask for it at once.
    QAccessible::installFactory(&MessageTextAccessible::Factory);
    QAccessible::installFactory(&MessageDialogAccessible::Factory);
    MessageDialog box(icon, FromUtf8(title), text, owner ? owner->Native() : nullptr);
    box.exec();
}

// The message in Qt's UTF-16 form, an error's quote isolated.
ShownText MessageOf(MessageDialog::Icon icon, std::string_view text)
{
    return ShownText(FromUtf8(text).toStdU16String(), icon == MessageDialog::Icon::Error);
}

// The widest line of the text laid out without wrapping.
int NaturalWidth(const QTextEdit& view)
{
    const QFontMetrics metrics(view.font());
    int widest = 0;
    for (const QString& line : view.toPlainText().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

MessageDialog::MessageDialog(Icon icon, const QString& title, std::string_view text, QWidget* parent)
    : QDialog(parent),
      icon_(icon),
      message_(MessageOf(icon, text)),
      icon_label_(new QLabel(this)),
      text_(new QTextEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this))
{
    setWindowTitle(title);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Named so that what the box shows can be read back from outside it.
    icon_label_->setObjectName(QStringLiteral("icon"));
    if (icon == Icon::Error) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon_label_->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
    }
    icon_label_->setVisible(icon == Icon::Error);

    text_->setPlainText(this->text());
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setFocusPolicy(Qt::ClickFocus);
    // Looks like a label: the box's own background.
    QPalette face = text_->palette();
    face.setColor(QPalette::Base, palette().color(QPalette::Window));
    text_->setPalette(face);

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons));
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons_->button(QDialogButtonBox::Ok)->setFocus();

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon_label_, 0, 0, Qt::AlignTop);
    layout->addWidget(text_, 0, 1);
    layout->addWidget(buttons_, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitToScreen();
}

void MessageDialog::FitToScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const int icon_room =
        icon_ == Icon::Error ? icon_label_->sizeHint().width() + layout()->spacing() : 0;
    // What the box adds around the text, and what the screen leaves for it.
    const int chrome = margins.left() + margins.right() + icon_room + 2 * kFrameAllowance;
    const int document_margins = static_cast<int>(std::ceil(2 * text_->document()->documentMargin()));
    const int widest_text = available.width() - chrome - document_margins;
    const int title_width = fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarAllowance;
    const int text_width =
        std::max(std::min(std::max(NaturalWidth(*text_) + 1, title_width - chrome - document_margins),
                          widest_text),
                 1);
    // Measured on a copy: the view lays its own document out at its current
    // width, not yet the one it is given here.
    const std::unique_ptr<QTextDocument> measured(text_->document()->clone());
    measured->setDefaultFont(text_->font());
    measured->setTextWidth(text_width + document_margins);
    const int text_height = static_cast<int>(std::ceil(measured->size().height()));
    const int highest_text = available.height() - margins.top() - margins.bottom() -
                             buttons_->sizeHint().height() - layout()->spacing() - kTitleBarHeight -
                             2 * kFrameAllowance;
    text_->setVerticalScrollBarPolicy(text_height > highest_text ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    text_->setFixedSize(text_width + document_margins, std::min(text_height, highest_text));
}

QString MessageDialog::text() const
{
    return QString::fromStdU16String(message_.Shown());
}

void MessageDialog::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        const QTextCursor selection = text_->textCursor();
        QApplication::clipboard()->setText(QString::fromStdU16String(
            selection.hasSelection()
                ? message_.Copied(static_cast<std::size_t>(selection.selectionStart()),
                                  static_cast<std::size_t>(selection.selectionEnd()))
                : message_.Given()));
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace native

void ShowMessageBox(const Form& owner, std::string_view title, std::string_view text)
{
    native::ShowBox(native::MessageDialog::Icon::None, &owner, title, text);
}

void ShowErrorBox(const Form* owner, std::string_view title, std::string_view text)
{
    native::ShowBox(native::MessageDialog::Icon::Error, owner, title, text);
}

}  // namespace toolkit
