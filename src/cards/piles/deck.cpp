/*
 * Implements the ordered pile, whose front is its top. Lookups and removals go by card ID alone,
 * and what is handed back is the pile's own reference, which may name a more exact kind than the
 * caller's. A missing card or an empty pile gives an empty result, except when a given card is
 * taken, which fails.
 */
#include "cards/piles/deck.h"

#include "runtime/error.h"
#include "runtime/log.h"
#include "state/seeded_random.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
template <class TRef>
std::optional<TRef> Deck<TRef>::Find(int id) const
{
    const auto found = std::ranges::find(Cards, id, &CardRef::ID);
    return found == Cards.end() ? std::nullopt : std::optional(*found);
}

// Adding X and Y to A, B, C gives A, B, X, Y, C. An empty pile receives them in their own order.
template <class TRef>
void Deck<TRef>::AddRange(const std::vector<TRef>& cards)
{
    // Saves replay this exact order.
    Cards.insert(Cards.empty() ? Cards.end() : std::prev(Cards.end()), cards.begin(), cards.end());
}

template <class TRef>
std::optional<TRef> Deck<TRef>::Take()
{
    if (Cards.empty())
        return std::nullopt;
    // Copied first, since the erase overwrites or destroys the front element.
    const TRef top = Cards.front();
    Cards.erase(Cards.begin());
    return top;
}

template <class TRef>
std::optional<TRef> Deck<TRef>::TakeFromBottom()
{
    if (Cards.empty())
        return std::nullopt;
    const TRef bottom = Cards.back();
    Cards.pop_back();
    return bottom;
}

template <class TRef>
TRef Deck<TRef>::Take(TRef card)
{
    const std::optional<TRef> held = Find(card.ID);
    if (!held)
        Fail("{} is not in the pile", card.ToString());
    Remove(card);
    return *held;
}

template <class TRef>
bool Deck<TRef>::Remove(TRef card)
{
    const auto found = std::ranges::find(Cards, card.ID, &CardRef::ID);
    if (found == Cards.end())
        return false;
    Cards.erase(found);
    return true;
}

template <class TRef>
void Deck<TRef>::Shuffle(SeededRandom& random)
{
    // Saves replay this exact shuffle. It is Sattolo's, not Fisher and Yates's: a card never swaps with itself.
    for (int i = Count() - 1; i > 0; --i)
    {
        // The upper bound is exclusive. With three cards, position 2 swaps with 0 or 1, then
        // position 1 with 0: one draw fewer than there are cards.
        std::iter_swap(Cards.begin() + random.Range(0, i), Cards.begin() + i);
        ++RNGDebug::RNGUsedCount;
    }
    RNGDebug::Log("Shuffled deck (type Crovask.Core.Cards.{}) using urand {} times.  Total times urand used is: {}",
                  TRef().TypeName(), Count() - 1, RNGDebug::RNGUsedCount);
}

// The members are defined in this source file, so a further kind of reference needs its own line
// here to link.
template class Deck<EventCardRef>;
template class Deck<ItemCardRef>;
template class Deck<LocationCardRef>;
template class Deck<EncounterCardRef>;
template class Deck<MorvaneCombatCardRef>;
template class Deck<RailTicketRef>;
}
