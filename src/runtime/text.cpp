#include "runtime/text.h"

namespace Crovask
{
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    std::string result;
    for (std::size_t found = 0; !pattern.empty() && (found = text.find(pattern)) != std::string_view::npos;)
    {
        result.append(text.substr(0, found)).append(replacement);
        text.remove_prefix(found + pattern.size());
    }
    return result.append(text);
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Space);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(Space) + 1 - first);
}
}
