#pragma once

#include <QString>
#include <fmt/format.h>

#include <string_view>

namespace Crovask::Engine
{
/// Texts are UTF-8 below the line and `QString` on screen; `QString::toStdString` is the way back.
inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}

template <>
struct fmt::formatter<QString> : fmt::formatter<std::string_view>
{
    auto format(const QString& text, fmt::format_context& context) const
    {
        return fmt::formatter<std::string_view>::format(text.toStdString(), context);
    }
};
