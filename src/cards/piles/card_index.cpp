#include "cards/piles/card_index.h"

#include "runtime/error.h"

namespace Crovask::Core::Cards
{
template <class TCard>
TCard& Index<TCard>::CreateAndAddFromData(const DataType& data)
{
    const int id = GetNextId();
    auto& card = [&]() -> auto& {
        if constexpr (std::same_as<TCard, LocationCard>)
        {
            if (const auto* power = data.AsPower())
                return _storage.emplace_back(std::in_place_type<PowerCard>, id, *power);
        }
        if constexpr (std::same_as<TCard, EncounterCard>)
        {
            if (const auto* vampire = data.AsVampire())
                return _storage.emplace_back(std::in_place_type<VampireEncounterCard>, id, *vampire);
        }
        return _storage.emplace_back(std::in_place_type<TCard>, id, data);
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
