#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Crovask
{
/// The texts of one language, by key.
using Texts = std::map<std::string, std::string, std::less<>>;

/// Merges every ".json" file below the folder; each is one flat object. Of two files with one key, the later wins.
Texts ReadTexts(const std::filesystem::path& folder);
}
