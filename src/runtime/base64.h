#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask
{
std::string ToBase64(std::span<const std::uint8_t> bytes);

/// Nothing when the text is not padded Base64.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
}
