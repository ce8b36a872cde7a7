#pragma once

#include "cards/card_ref.h"

#include <optional>
#include <vector>

namespace Crovask::Core
{
class SeededRandom;
}

namespace Crovask::Core::Cards
{
/// An ordered pile of cards. Saved games replay its exact order and its exact use of the generator.
template <class TRef>
class Deck
{
public:
    /// The front is the top of the pile. A pile holds a few dozen small values at most, so a vector beats a deque
    /// even at the front, and an empty one allocates nothing: every game sets up eighteen piles.
    std::vector<TRef> Cards;

    int Count() const { return static_cast<int>(Cards.size()); }
    bool IsEmpty() const { return Cards.empty(); }
    auto begin() const { return Cards.begin(); }
    auto end() const { return Cards.end(); }
    std::vector<TRef> ToVector() const { return Cards; }

    bool Contains(TRef card) const { return Find(card.ID).has_value(); }
    /// The reference as the pile holds it, with its exact kind.
    std::optional<TRef> Find(int id) const;

    void AddToFront(TRef card) { Cards.insert(Cards.begin(), card); }
    void AddToBack(TRef card) { Cards.push_back(card); }
    /// The cards go in before the pile's last card, not after it.
    void AddRange(const std::vector<TRef>& cards);

    /// None when the pile is empty.
    std::optional<TRef> Take();
    std::optional<TRef> TakeFromBottom();
    /// Takes the card from wherever it lies and gives the pile's own reference; fails when it is not in the pile.
    TRef Take(TRef card);
    /// False when the card is not in the pile.
    bool Remove(TRef card);

    /// Of two or more cards, none keeps its place.
    void Shuffle(SeededRandom& random);
};
}
