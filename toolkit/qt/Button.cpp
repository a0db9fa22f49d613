/*
 * Passes clicks to the surface's handler through Dispatch, and turns Enter into a click.
 */
#include "toolkit/qt/Button.h"

#include "toolkit/Dispatch.h"

#include <QKeyEvent>

namespace toolkit::native {

Button::Button(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (surface_.OnClick) Dispatch(surface_.OnClick);
    });
}

void Button::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which must not count as a modifier here.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain) {
        // A held Enter clicks once; its repeats are swallowed.
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace toolkit::native
