/*
 * Finds cards by kind and ID in whichever GameState is passed, and describes such references for
 * saved games. A plain CardRef chooses the index at run time in LookUp, a TypedCardRef at compile
 * time in IndexOfFamily; the two have to agree on which index serves which kind. Location and
 * power cards share one index, and so do encounters and vampire encounters, so the finer kind is
 * settled from the card's own class. The numbering of CardKind also indexes the table of saved
 * names, which must keep the same order.
 */
#include "cards/card_ref.h"

#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/game_state.h"

#include <algorithm>
#include <array>

namespace Crovask::Core::Cards
{
namespace
{
/// By `CardKind`, as saved games spell them.
constexpr std::array<std::string_view, 9> SavedTypeNames = {
    "Crovask.Core.Cards.EventCardRef",
    "Crovask.Core.Cards.ItemCardRef",
    "Crovask.Core.Cards.LocationCardRef",
    "Crovask.Core.Cards.PowerCardRef",
    "Crovask.Core.Cards.EncounterCardRef",
    "Crovask.Core.Cards.VampireEncounterCardRef",
    "Crovask.Core.Cards.MorvaneCombatCardRef",
    "Crovask.Core.Cards.RailTicketRef",
    "Crovask.Core.Cards.EncounterAndLocationRef",
};

std::string_view NameOfKind(CardKind kind)
{
    const std::string_view name = SavedTypeNames[static_cast<std::size_t>(kind)];
    // Keeps what follows the last dot: kind Power gives PowerCardRef. The view points into the
    // constant table, so it stays valid.
    return name.substr(name.rfind('.') + 1);
}

/// Two families have a kind within them. Every new game refers to each of its cards, so the others are spared a cast.
template <CardKind Family>
CardKind ExactKind(const ICard& card)
{
    // The cast gives null for a plain location card, which then keeps the family's own kind.
    if constexpr (Family == CardKind::Location)
        return dynamic_cast<const PowerCard*>(&card) ? CardKind::Power : Family;
    else if constexpr (Family == CardKind::Encounter)
        return dynamic_cast<const VampireEncounterCard*>(&card) ? CardKind::VampireEncounter : Family;
    else
        return Family;
}

// `auto&` takes a const or a mutable state, and the index comes back const or mutable to match, so
// both GetCard overloads share this. The last branch takes every remaining family, so a new one
// needs a branch of its own.
template <CardKind Family>
auto& IndexOfFamily(auto& state)
{
    if constexpr (Family == CardKind::Event)
        return state.EventCards.Index;
    else if constexpr (Family == CardKind::Item)
        return state.ItemCards.Index;
    else if constexpr (Family == CardKind::Location)
        return state.LocationCards.Index;
    else if constexpr (Family == CardKind::Encounter)
        return state.EncounterCards.Index;
    else if constexpr (Family == CardKind::MorvaneCombat)
        return state.MorvaneCombatCards.Index;
    else
        return state.RailTickets.Index;
}

template <class TResult>
TResult& LookUp(const CardRef& ref, auto& state)
{
    switch (ref.Kind())
    {
    case CardKind::Event: return state.EventCards.Index.GetOrNull(ref.ID);
    case CardKind::Item: return state.ItemCards.Index.GetOrNull(ref.ID);
    case CardKind::Location:
    case CardKind::Power: return state.LocationCards.Index.GetOrNull(ref.ID);
    case CardKind::Encounter:
    case CardKind::VampireEncounter: return state.EncounterCards.Index.GetOrNull(ref.ID);
    case CardKind::MorvaneCombat: return state.MorvaneCombatCards.Index.GetOrNull(ref.ID);
    case CardKind::RailTicket: return state.RailTickets.Index.GetOrNull(ref.ID);
    // A pair leaves the switch and fails below, so callers holding one go through WithoutLocation
    // first. Without a default label, a compiler can warn about a kind that has no case.
    case CardKind::EncounterAndLocation: break;
    }
    Fail("{} names two cards, not one", ref.ToString());
}
}

ICard& CardRef::GetCard(GameState& state) const
{
    return LookUp<ICard>(*this, state);
}

const ICard& CardRef::GetCard(const GameState& state) const
{
    return LookUp<const ICard>(*this, state);
}

CardRef CardRef::WithoutLocation() const
{
    if (_kind == CardKind::EncounterAndLocation)
        return EncounterCardRef(ID);
    return *this;
}

std::string CardRef::GetName(const ILocalisationService& localisation, const GameState& state) const
{
    // The look-up comes before the test for Null, so a reference to a pair fails here and gets no
    // name.
    const CardData* data = GetCard(state).BaseData();
    if (!data)
        return "Null";
    // A ticket's name is its numbers, which read the same in every language.
    return _kind == CardKind::RailTicket ? data->Name : data->GetLocalisedName(localisation);
}

std::string CardRef::GetNameKey(const GameState& state) const
{
    const CardData* data = GetCard(state).BaseData();
    return data ? data->GetNameKey() : "Null";
}

std::string_view CardRef::TypeName() const
{
    return NameOfKind(_kind);
}

std::string CardRef::ToString() const
{
    return fmt::format("{}:{}", TypeName(), ID);
}

void CardRef::FailUnexpected(std::string_view effect) const
{
    Fail("cardRef was unexpectedly a {} when trying to resolve a {}", TypeName(), effect);
}

void CardRef::Describe(Archive& archive)
{
    // Every card of every answer that a replay compares is written here, so the name's room is kept.
    thread_local std::string type;
    // Starts as the present kind's name and is looked up again after TypeTag, which may have put
    // another in its place. That lets one function serve both writing and reading.
    type.assign(SavedTypeNames[static_cast<std::size_t>(_kind)]);
    archive.TypeTag(type);
    const auto known = std::ranges::find(SavedTypeNames, type);
    if (known == SavedTypeNames.end())
        archive.Refuse(fmt::format("\"{}\" is no card reference", type));
    // The position in the table is the kind: the PowerCardRef name stands at 3 and gives the kind
    // numbered 3. An unknown name must not get past Refuse, or the kind would become 9, one beyond
    // the table.
    _kind = static_cast<CardKind>(known - SavedTypeNames.begin());

    archive.Member("ID", ID);
    // Asked only once `_kind` is settled, because a pair alone has this second ID.
    if (_kind == CardKind::EncounterAndLocation)
        archive.Member("LocationCardID", _locationID);
}

void CardRef::DescribeAs(Archive& archive, CardKind expected)
{
    // The qualified call runs the base version even where a typed reference has a Describe of its
    // own.
    CardRef::Describe(archive);
    // A kind also passes through its family: where a location is expected a power card will do,
    // but not a plain location where a power card is expected.
    if (_kind != expected && FamilyOf(_kind) != expected)
        archive.Refuse(fmt::format("expected a {}, found a {}", NameOfKind(expected), TypeName()));
}

template <CardKind Family, class TCard, class TData>
TypedCardRef<Family, TCard, TData>::TypedCardRef(const TCard& card) : CardRef(ExactKind<Family>(card), card.ID)
{}

template <CardKind Family, class TCard, class TData>
TCard& TypedCardRef<Family, TCard, TData>::GetCard(GameState& state) const
{
    return IndexOfFamily<Family>(state).GetOrNull(ID);
}

template <CardKind Family, class TCard, class TData>
const TCard& TypedCardRef<Family, TCard, TData>::GetCard(const GameState& state) const
{
    return IndexOfFamily<Family>(state).GetOrNull(ID);
}

template <CardKind Family, class TCard, class TData>
const TData& TypedCardRef<Family, TCard, TData>::Data(const GameState& state) const
{
    // Fails when the look-up gives the Null card, which has no definition.
    return GetCard(state).Data();
}

// The template's members are defined only in this source file, so each family needs its line here
// or other files will not link. Power and vampire encounter cards have none, as they are reached
// through their families.
template class TypedCardRef<CardKind::Event, EventCard, EventCardData>;
template class TypedCardRef<CardKind::Item, ItemCard, ItemCardData>;
template class TypedCardRef<CardKind::Location, LocationCard, LocationCardData>;
template class TypedCardRef<CardKind::Encounter, EncounterCard, EncounterCardData>;
template class TypedCardRef<CardKind::MorvaneCombat, MorvaneCombatCard, MorvaneCombatCardData>;
template class TypedCardRef<CardKind::RailTicket, RailTicket, RailTicketData>;

bool EventCardRef::IsUsable(const Player& player, const GameState& state, const GameController& controller,
                            EventPlayTriggers triggers) const
{
    // The Null test has to come first, since Data would fail for a Null card.
    return !IsNull() && Data(state).IsUsable(player, *this, state, controller, triggers);
}

bool ItemCardRef::IsUsable(const Player& player, const GameState& state, const GameController& controller,
                           ItemPlayTriggers triggers) const
{
    // The reference must lead to a real item: Data fails for the Null card.
    return Data(state).IsUsable(player, *this, state, controller, triggers);
}

PowerCard* LocationCardRef::GetPowerCard(GameState& state) const
{
    // Goes by the class of the card found, not by the kind in the reference; a plain location card
    // gives null.
    return dynamic_cast<PowerCard*>(&GetCard(state));
}

const PowerCard* LocationCardRef::GetPowerCard(const GameState& state) const
{
    return dynamic_cast<const PowerCard*>(&GetCard(state));
}

bool PowerCardRef::IsUsable(const Player& morvane, const GameState& state) const
{
    const PowerCard* card = GetPowerCard(state);
    // Null here covers both a plain location card and the Null card, as a PowerCard cannot be made
    // without a definition. PowerData therefore has one to return.
    return card && card->PowerData().IsUsable(morvane, state);
}

VampireEncounterCard* EncounterCardRef::GetVampireCard(GameState& state) const
{
    // As with power cards, the card's class decides, so callers must expect null for an ordinary
    // encounter.
    return dynamic_cast<VampireEncounterCard*>(&GetCard(state));
}

const VampireEncounterCard* EncounterCardRef::GetVampireCard(const GameState& state) const
{
    return dynamic_cast<const VampireEncounterCard*>(&GetCard(state));
}

}
