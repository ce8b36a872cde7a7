/*
 * Each `Take` call removes what it recognises from one shared list of words, so whatever is left
 * at the end was not understood. `RequireNoneLeft` therefore belongs after all the others.
 */
#include "sim/arguments.h"

#include "runtime/error.h"

#include <algorithm>
#include <charconv>

namespace Crovask::Sim
{
bool Arguments::TakeFlag(std::string_view name)
{
    return std::erase(_words, name) > 0;
}

std::optional<std::string> Arguments::TakeText(std::string_view name)
{
    const auto option = std::ranges::find(_words, name);
    if (option == _words.end())
        return std::nullopt;

    Require<UsageError>(option + 1 != _words.end(), "{} needs a value", name);
    std::string value = std::move(option[1]);
    // Only the first occurrence goes, with its value; a repeated option stays behind for
    // `RequireNoneLeft` to refuse.
    _words.erase(option, option + 2);
    return value;
}

std::optional<int> Arguments::TakeNumber(std::string_view name, int lowest, int highest)
{
    const auto text = TakeText(name);
    if (!text)
        return std::nullopt;

    int number = 0;
    const char* last = text->data() + text->size();
    const auto [end, error] = std::from_chars(text->data(), last, number);
    // The whole word must be the number: `12x` stops short of `last`, and a value too large for an
    // int sets `error`.
    Require<UsageError>(error == std::errc() && end == last && number >= lowest && number <= highest,
                        "{} needs a number from {} to {}, not \"{}\"", name, lowest, highest, *text);
    return number;
}

std::optional<std::string> Arguments::TakeOperand()
{
    // Only the front word is looked at, so options that stand before an operand must be taken
    // first.
    if (_words.empty() || _words.front().starts_with('-'))
        return std::nullopt;
    std::string operand = std::move(_words.front());
    _words.erase(_words.begin());
    return operand;
}

void Arguments::RequireNoneLeft() const
{
    if (!_words.empty())
        Fail<UsageError>("\"{}\" is not understood here", _words.front());
}
}
