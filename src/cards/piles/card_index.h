#pragma once

#include "cards/card.h"

#include <memory>
#include <utility>
#include <variant>
#include <vector>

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

/// Makes and owns cards at addresses that never change, in blocks: each is allocated whole, with room for as many
/// cards as its first one asks for, and the blocks go with the store when it moves. Every game makes a few hundred
/// cards, a deck of them at a time, and moves its stores into the game.
template <class Slot>
class CardBlocks
{
public:
    CardBlocks() = default;
    CardBlocks(CardBlocks&& other) noexcept { TakeFrom(other); }
    CardBlocks& operator=(CardBlocks&& other) noexcept
    {
        if (this != &other)
        {
            Free();
            TakeFrom(other);
        }
        return *this;
    }
    ~CardBlocks() { Free(); }

    /// Makes the card in the last block, or in a new one with room for `room` cards when that is full.
    template <class Kind, class... Args>
    Slot& Emplace(std::size_t room, Args&&... args)
    {
        if (_free == _end) [[unlikely]]
            AddBlock(room);
        Slot& slot = *std::construct_at(_free, std::in_place_type<Kind>, std::forward<Args>(args)...);
        ++_free;
        return slot;
    }

private:
    struct Block
    {
        Slot* Slots;
        std::size_t Room;
    };

    void AddBlock(std::size_t room)
    {
        _blocks.reserve(_blocks.size() + 1);
        _free = std::allocator<Slot>().allocate(room);
        _end = _free + room;
        _blocks.push_back({_free, room});
    }

    void TakeFrom(CardBlocks& other) noexcept
    {
        _blocks = std::exchange(other._blocks, {});
        _free = std::exchange(other._free, nullptr);
        _end = std::exchange(other._end, nullptr);
    }

    void Free() noexcept
    {
        for (const Block& block : _blocks)
        {
            // Only the last block has room left.
            std::destroy(block.Slots, &block == &_blocks.back() ? _free : block.Slots + block.Room);
            std::allocator<Slot>().deallocate(block.Slots, block.Room);
        }
        _blocks.clear();
        _free = _end = nullptr;
    }

    std::vector<Block> _blocks;
    /// Where the next card goes in the last block, and that block's end.
    Slot* _free = nullptr;
    Slot* _end = nullptr;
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

    /// The cards themselves: a deck that was reserved for goes into one block, and the cards after it a few to a block.
    CardBlocks<typename ExactCardKinds<TCard>::Any> _storage;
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
