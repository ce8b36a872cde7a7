#include "cards/piles/card_index.h"

#include "runtime/error.h"

namespace Crovask::Core::Cards
{
namespace
{
template <class TCard>
std::unique_ptr<TCard> MakeCard(int id, const typename TCard::DataType& data)
{
    if constexpr (std::same_as<TCard, LocationCard>)
    {
        if (const auto* power = dynamic_cast<const PowerCardData*>(&data))
            return std::make_unique<PowerCard>(id, *power);
    }
    if constexpr (std::same_as<TCard, EncounterCard>)
    {
        if (const auto* vampire = data.AsVampire())
            return std::make_unique<VampireEncounterCard>(id, *vampire);
    }
    return std::make_unique<TCard>(id, data);
}
}

template <class TCard>
TCard& Index<TCard>::CreateAndAddFromData(const DataType& data)
{
    return *_cards.emplace_back(MakeCard<TCard>(GetNextId(), data));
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
