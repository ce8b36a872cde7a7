#include "cards/piles/card_index.h"

#include "runtime/error.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
namespace
{
/// The hands' cards and those of a debug edit come a few at a time, after their deck.
constexpr std::size_t CardsABlockAtLeast = 16;
}

template <class TCard>
TCard& Index<TCard>::CreateAndAddFromData(const DataType& data)
{
    const int id = GetNextId();
    // What was reserved and is still free, or else a few more.
    const std::size_t room = std::max<std::size_t>(_cards.capacity() - _cards.size(), CardsABlockAtLeast);
    auto& card = [&]() -> auto& {
        if constexpr (std::same_as<TCard, LocationCard>)
        {
            if (const auto* power = data.AsPower())
                return _storage.template Emplace<PowerCard>(room, id, *power);
        }
        if constexpr (std::same_as<TCard, EncounterCard>)
        {
            if (const auto* vampire = data.AsVampire())
                return _storage.template Emplace<VampireEncounterCard>(room, id, *vampire);
        }
        return _storage.template Emplace<TCard>(room, id, data);
    }();
    return *_cards.emplace_back(std::visit([](TCard& exact) { return &exact; }, card));
}

template <class TCard>
void Index<TCard>::FailOutOfRange(int id) const
{
    Fail("{} ID {} is out of range: the game has {} of them", ShortTypeName(typeid(TCard)), id, Count());
}

template class Index<EventCard>;
template class Index<ItemCard>;
template class Index<LocationCard>;
template class Index<EncounterCard>;
template class Index<MorvaneCombatCard>;
template class Index<RailTicket>;
}
