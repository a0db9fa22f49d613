#pragma once

#include <QString>

#include <string_view>

namespace toolkit {

// The contract's UTF-8 text as Qt's.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace toolkit
