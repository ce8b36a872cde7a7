#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Crovask::App
{
/// What a storage file holds: a text, bytes or a list of texts.
using StoredValue = std::variant<std::string, std::vector<std::uint8_t>, std::vector<std::string>>;

/// The file format is the part of [MS-NRBF] that these three need: a header, one record and an end mark.
std::string EncodeStoredValue(const StoredValue& value);

/// Fails on anything else. No length is believed until it has been checked against the file.
StoredValue DecodeStoredValue(std::string_view file);
}
