#pragma once

#include <QString>

class QWidget;

namespace toolkit::native {

// Has a screen reader say `text` now, on behalf of `source`, beside what it
// says of a change in the controls themselves.
void Announce(QWidget& source, const QString& text);

}  // namespace toolkit::native
