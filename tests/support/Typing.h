#pragma once

#include <QTest>
#include <QWidget>

namespace test_support {

// Types each character of `text` into `widget` as a key press, non-ASCII
// characters included.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const bool ascii = c.unicode() < 0x80;
        const auto key = ascii ? static_cast<Qt::Key>(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace test_support
