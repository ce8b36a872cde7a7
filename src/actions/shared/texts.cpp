/*
 * Builds the pieces of text that actions use to describe themselves, with a fixed wording where a
 * card or a seat is absent.
 */
#include "actions/shared/texts.h"

#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>

namespace Crovask::Core::GameActions
{
// Separators stand only between entries: 3 and 5 with "/" give "3/5", a single 3 gives "3", and an
// empty list gives an empty text.
std::string Join(std::span<const int> numbers, std::string_view separator)
{
    return fmt::format("{}", fmt::join(numbers, separator));
}

std::string Join(const std::vector<std::string>& texts, std::string_view separator)
{
    return fmt::format("{}", fmt::join(texts, separator));
}

std::string_view BoolText(bool value)
{
    return value ? "True" : "False";
}

std::string CardText(CardRef card, const GameState& state, std::string_view nullText)
{
    return card.IsNull() ? std::string(nullText) : card.GetCard(state).ToString();
}

// NoSeat is handled before the lookup, since it belongs to no player.
std::string CharacterName(int seat, const GameState& state)
{
    return seat == NoSeat ? "no-one" : state.PlayerAt(seat).CharacterSheetData().Name;
}

std::string CharacterNames(const Seats& seats, const GameState& state, std::string_view separator)
{
    return Join(Select(seats, [&](int seat) { return CharacterName(seat, state); }), separator);
}
}
