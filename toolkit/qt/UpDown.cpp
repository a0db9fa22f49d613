#include "toolkit/qt/UpDown.h"

#include "toolkit/AccessibleNames.h"
#include "toolkit/qt/NumericEdit.h"
#include "toolkit/qt/Utf8.h"

#include <QKeyEvent>
#include <QToolButton>

#include <string>

namespace toolkit::native {
namespace {

// The arrows carry no text: without a name a screen reader says only
// "button".
QToolButton* MakeArrow(Arrow arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow == Arrow::Up ? Qt::UpArrow : Qt::DownArrow);
    button->setAccessibleName(FromUtf8(ArrowName({}, arrow)));
    button->setFocusPolicy(Qt::NoFocus);
    // A fixed repeat rate while held: one step each time, no acceleration.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(Arrow::Up, this)), down_(MakeArrow(Arrow::Down, this))
{
    setFocusPolicy(Qt::NoFocus);
    // A step on every press and on every repeat while the arrow is held.
    connect(up_, &QToolButton::pressed, this, [this] { Step(+1); });
    connect(down_, &QToolButton::pressed, this, [this] { Step(-1); });
}

void UpDown::Associate(NumericEdit* field)
{
    if (field_) field_->removeEventFilter(this);
    field_ = field;
    if (!field_) return;
    field_->installEventFilter(this);
    setGeometry(field_->x() + field_->width(), field_->y(), width(), field_->height());
    const QString text = QString::number(position_.value());
    if (field_->text() != text) field_->setText(text);
}

void UpDown::NameArrows(std::string_view caption)
{
    up_->setAccessibleName(FromUtf8(ArrowName(caption, Arrow::Up)));
    down_->setAccessibleName(FromUtf8(ArrowName(caption, Arrow::Down)));
}

void UpDown::Step(int steps)
{
    position_.Step(field_, steps);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once on screen the arrows write their position into the field.
    if (!written_on_screen_) {
        written_on_screen_ = true;
        if (field_) position_.WriteInto(*field_);
    }
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace toolkit::native
