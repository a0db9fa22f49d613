#pragma once

#include <QList>
#include <QString>

#include <algorithm>

namespace test_support {

// Whether a box's text is the conversion message for `text` as the error
// display shows it, worked out here from the rules themselves: past 400
// characters only the first and last 200 are kept around one "…", the
// quoted text is isolated (one more isolate for each pasted terminator or
// initiator), a NUL shows as "␀", and a full stop ends it.
inline bool IsConversionBoxFor(const QString& shown, const QString& text)
{
    const QString quoted_text = QString(text).replace(QChar(0), QChar(0x2400));
    const QList<uint> message =
        (QStringLiteral("'") + quoted_text + QStringLiteral("' is not a valid integer value")).toUcs4();
    constexpr qsizetype kSuffix = 30;  // "' is not a valid integer value"
    QList<uint> quoted;                // between the quotes, shortened
    if (message.size() <= 400) {
        quoted = message.mid(1, message.size() - 1 - kSuffix);
    } else {
        quoted = message.mid(1, 199);
        quoted.append(0x2026);
        quoted.append(message.mid(message.size() - 200, 200 - kSuffix));
    }
    const auto count = [&](std::initializer_list<uint> codes) {
        return std::count_if(quoted.begin(), quoted.end(), [&](uint c) {
            return std::find(codes.begin(), codes.end(), c) != codes.end();
        });
    };
    const QString opens(count({0x2069}) + 1, QChar(0x2068));
    const QString closes(count({0x2066, 0x2067, 0x2068}) + 1, QChar(0x2069));
    const QString expected =
        QStringLiteral("'") + opens +
        QString::fromUcs4(reinterpret_cast<const char32_t*>(quoted.constData()), quoted.size()) +
        closes + QStringLiteral("' is not a valid integer value.");
    return shown == expected;
}

}  // namespace test_support
