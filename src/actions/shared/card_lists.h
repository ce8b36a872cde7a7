#pragma once

#include "cards/card_ref.h"
#include "runtime/error.h"
#include "state/seeded_random.h"
#include "state/sequences.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Crovask::Core::GameActions
{
/// Whether the IDs name no card at all, which is how a choice of cards is declined.
inline bool AllNull(const std::vector<int>& ids)
{
    return std::ranges::all_of(ids, [](int id) { return id == NullCardID; });
}

/// The card with this ID as `cards` holds it, with its exact kind. `place` names the list when it is not there.
template <class TRef>
TRef RequireHeld(const std::vector<TRef>& cards, int id, std::string_view place)
{
    const auto held = std::ranges::find(cards, id, &CardRef::ID);
    if (held == cards.end())
        Fail("{} is not {}", TRef(id).ToString(), place);
    return *held;
}

/// The cards whose IDs are listed, or are not, in the order of `cards`.
template <class TRef>
std::vector<TRef> CardsNamed(const std::vector<TRef>& cards, const std::vector<int>& ids)
{
    return Where(cards, [&](CardRef card) { return Contains(ids, card.ID); });
}

template <class TRef>
std::vector<TRef> CardsNotNamed(const std::vector<TRef>& cards, const std::vector<int>& ids)
{
    return Where(cards, [&](CardRef card) { return !Contains(ids, card.ID); });
}

/// Readies a deck for a draw, and notes in the trace of chance who asked. The deck may still be empty afterwards.
template <class Collection>
void RefillIfRequired(Collection& cards, SeededRandom& random, std::string_view drawer, std::string_view kind)
{
    RNGDebug::Log("{} performing {} ShuffleDiscardIntoDeckIfRequired", drawer, kind);
    cards.ShuffleDiscardIntoDeckIfRequired(random);
}
}
