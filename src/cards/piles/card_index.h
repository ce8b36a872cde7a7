#pragma once

#include "cards/card.h"

#include <deque>
#include <variant>

namespace Crovask::Core::Cards
{
/// The exact kinds of card among those of one kind.
template <class TCard>
struct ExactCardKinds
{
    using Any = std::variant<TCard>;
};
template <>
struct ExactCardKinds<LocationCard>
{
    using Any = std::variant<LocationCard, PowerCard>;
};
template <>
struct ExactCardKinds<EncounterCard>
{
    using Any = std::variant<EncounterCard, VampireEncounterCard>;
};

/// Owns all cards of one kind in one game, at stable addresses. A card's ID is its position.
template <class TCard>
class Index
{
public:
    using DataType = typename TCard::DataType;

    /// A power definition makes a `PowerCard`, and a vampire definition a `VampireEncounterCard`.
    TCard& CreateAndAddFromData(const DataType& data);
    /// Makes room for that many cards in all, so that dealing a deck grows the index once.
    void Reserve(std::size_t count) { _cards.reserve(count); }

    /// Fails for an ID that is not in the index, the Null ID included.
    TCard& Get(int id) { return *_cards[Position(id)]; }
    const TCard& Get(int id) const { return *_cards[Position(id)]; }
    TCard& operator[](int id) { return Get(id); }
    const TCard& operator[](int id) const { return Get(id); }

    /// As `Get`, but the Null ID gives the Null card.
    TCard& GetOrNull(int id) { return id == NullCardID ? *_null : Get(id); }
    const TCard& GetOrNull(int id) const { return id == NullCardID ? *_null : Get(id); }

    bool Contains(int id) const { return id >= 0 && id < Count(); }
    int Count() const { return static_cast<int>(_cards.size()); }
    int GetNextId() const { return Count(); }

private:
    // Inline, since the state hash looks up every card in every hand after every action.
    std::size_t Position(int id) const
    {
        if (!Contains(id)) [[unlikely]]
            FailOutOfRange(id);
        return static_cast<std::size_t>(id);
    }
    [[noreturn]] void FailOutOfRange(int id) const;

    /// The cards themselves, a few dozen to a block rather than one allocation each: every game makes a few hundred.
    std::deque<typename ExactCardKinds<TCard>::Any> _storage;
    std::vector<TCard*> _cards;
    // Each game has Null cards of its own, so that revealing one cannot reach into the next game.
    std::unique_ptr<TCard> _null = std::make_unique<TCard>();
};

using EventCardIndex = Index<EventCard>;
using ItemCardIndex = Index<ItemCard>;
using LocationCardIndex = Index<LocationCard>;
using EncounterCardIndex = Index<EncounterCard>;
using MorvaneCombatCardIndex = Index<MorvaneCombatCard>;
using RailTicketIndex = Index<RailTicket>;
}
