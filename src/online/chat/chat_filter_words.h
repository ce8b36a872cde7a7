#pragma once

#include <string_view>
#include <utility>
#include <vector>

// The filter's words and look-alike characters, in UTF-8. They are content: change them here, not in the filter.
namespace Crovask::Online::ChatFilterWords
{
const std::vector<std::pair<char32_t, std::string_view>>& LeetSubstitutes();
const std::vector<std::string_view>& CensoredWords();
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>>& Exceptions();
}
