/*
 * Words numbers, booleans, cards and seats as text for use in longer messages. CardTexts rests on
 * the other helpers: CardText words a single card and Join strings the results together.
 */
#pragma once

#include "cards/card_ref.h"
#include "state/fwd.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Core::GameActions
{
// The pieces from which actions write their lines in the log.

std::string Join(std::span<const int> numbers, std::string_view separator = ",");
std::string Join(const std::vector<std::string>& texts, std::string_view separator);

std::string_view BoolText(bool value);

std::string CardText(CardRef card, const GameState& state, std::string_view nullText = "Null");

// TRef cannot be deduced, so the caller names it; it turns each bare ID into the card reference
// that CardText is given. The order of the IDs and any duplicates are kept.
template <class TRef>
std::string CardTexts(const std::vector<int>& ids, const GameState& state, std::string_view separator,
                      std::string_view nullText = "Null")
{
    std::vector<std::string> texts;
    for (const int id : ids)
        texts.push_back(CardText(TRef(id), state, nullText));
    return Join(texts, separator);
}

/// "no-one" for `NoSeat`.
std::string CharacterName(int seat, const GameState& state);
std::string CharacterNames(const Seats& seats, const GameState& state, std::string_view separator);
}
