#pragma once

#include "cards/card_fwd.h"
#include "cards/play_triggers.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::Core::Cards
{
/// The ID of every kind's Null card: a declined play, an empty place, and what the hash adds for an absent card.
inline constexpr int NullCardID = -595;

enum class CardKind : std::uint8_t
{
    Event,
    Item,
    Location,
    Power,
    Encounter,
    VampireEncounter,
    MorvaneCombat,
    RailTicket,
    EncounterAndLocation,
};

/// The kind whose index numbers cards of this kind: power cards count as locations, and vampires as encounters.
constexpr CardKind FamilyOf(CardKind kind)
{
    return kind == CardKind::Power              ? CardKind::Location
           : kind == CardKind::VampireEncounter ? CardKind::Encounter
                                                : kind;
}

/// Names one card of a game by kind and ID. The typed references below add no data, so a copy made through any base
/// keeps the exact kind. Two references are equal when they name the same card.
class CardRef
{
public:
    int ID = NullCardID;

    /// The Null event card.
    CardRef() = default;

    CardKind Kind() const { return _kind; }
    bool IsNull() const { return ID == NullCardID; }

    /// A `PowerCardRef` is also a `LocationCardRef`, and a `VampireEncounterCardRef` also an `EncounterCardRef`.
    template <std::derived_from<CardRef> TRef>
    bool Is() const
    {
        return _kind == TRef::RefKind || FamilyOf(_kind) == TRef::RefKind;
    }

    /// This reference as a `TRef`, or none when it is of another kind.
    template <std::derived_from<CardRef> TRef>
    std::optional<TRef> As() const
    {
        if (!Is<TRef>())
            return std::nullopt;
        TRef typed;
        static_cast<CardRef&>(typed) = *this;
        return typed;
    }

    /// This reference as a `TRef`; fails when it is of another kind, naming the `effect` that needed it.
    template <std::derived_from<CardRef> TRef>
    TRef To(std::string_view effect = "card effect") const
    {
        if (!Is<TRef>())
            FailUnexpected(effect);
        return *As<TRef>();
    }

    /// The card of any kind. An `EncounterAndLocationRef` names two cards and fails: see `WithoutLocation`.
    ICard& GetCard(GameState& state) const;
    const ICard& GetCard(const GameState& state) const;

    /// The encounter of an `EncounterAndLocationRef`; any other reference as it is.
    CardRef WithoutLocation() const;

    /// Both give "Null" for the Null card.
    std::string GetName(const ILocalisationService& localisation, const GameState& state) const;
    std::string GetNameKey(const GameState& state) const;

    std::string_view TypeName() const;
    std::string ToString() const;
    [[noreturn]] void FailUnexpected(std::string_view effect) const;

    /// Reading a plain `CardRef` accepts any kind; the typed references accept their own.
    void Describe(Archive& archive);

    bool operator==(const CardRef& other) const
    {
        return ID == other.ID && FamilyOf(_kind) == FamilyOf(other._kind) && _locationID == other._locationID;
    }

protected:
    CardRef(CardKind kind, int id, int locationID = NullCardID) : ID(id), _locationID(locationID), _kind(kind) {}

    void DescribeAs(Archive& archive, CardKind expected);

    int _locationID = NullCardID;

private:
    CardKind _kind = CardKind::Event;
};

/// What the references of one family share. Looking up the Null ID gives the kind's Null card; any other ID that the
/// game does not have fails.
template <CardKind Family, class TCard, class TData>
class TypedCardRef : public CardRef
{
public:
    using CardType = TCard;
    using DataType = TData;
    static constexpr CardKind RefKind = Family;

    /// The Null card.
    TypedCardRef() : CardRef(Family, NullCardID) {}
    explicit TypedCardRef(int id) : CardRef(Family, id) {}
    /// Has the card's exact kind, also for a power card or a vampire.
    explicit TypedCardRef(const TCard& card);

    TCard& GetCard(GameState& state) const;
    const TCard& GetCard(const GameState& state) const;

    /// The card's definition; fails for the Null card.
    const TData& Data(const GameState& state) const;

    void Describe(Archive& archive) { DescribeAs(archive, Family); }

protected:
    TypedCardRef(CardKind kind, int id) : CardRef(kind, id) {}
};

class EventCardRef : public TypedCardRef<CardKind::Event, EventCard, EventCardData>
{
public:
    using TypedCardRef::TypedCardRef;

    /// False for the Null card.
    bool IsUsable(const Player& player, const GameState& state, const GameController& controller,
                  EventPlayTriggers triggers) const;
};

class ItemCardRef : public TypedCardRef<CardKind::Item, ItemCard, ItemCardData>
{
public:
    using TypedCardRef::TypedCardRef;

    bool IsUsable(const Player& player, const GameState& state, const GameController& controller,
                  ItemPlayTriggers triggers) const;
};

class LocationCardRef : public TypedCardRef<CardKind::Location, LocationCard, LocationCardData>
{
public:
    using TypedCardRef::TypedCardRef;

    /// The location deck lists the map in node order, and node 0 stands for no place.
    static LocationCardRef FromNodeId(int nodeId) { return LocationCardRef(nodeId - 1); }

    /// Null when the card is a plain location.
    PowerCard* GetPowerCard(GameState& state) const;
    const PowerCard* GetPowerCard(const GameState& state) const;
};

class PowerCardRef : public LocationCardRef
{
public:
    static constexpr CardKind RefKind = CardKind::Power;

    explicit PowerCardRef(int id = NullCardID) : LocationCardRef(RefKind, id) {}

    /// False unless the reference names a power card.
    bool IsUsable(const Player& morvane, const GameState& state) const;

    void Describe(Archive& archive) { DescribeAs(archive, RefKind); }
};

class EncounterCardRef : public TypedCardRef<CardKind::Encounter, EncounterCard, EncounterCardData>
{
public:
    using TypedCardRef::TypedCardRef;

    /// Null when the card is no vampire.
    VampireEncounterCard* GetVampireCard(GameState& state) const;
    const VampireEncounterCard* GetVampireCard(const GameState& state) const;
};

class VampireEncounterCardRef : public EncounterCardRef
{
public:
    static constexpr CardKind RefKind = CardKind::VampireEncounter;

    explicit VampireEncounterCardRef(int id = NullCardID) : EncounterCardRef(RefKind, id) {}

    void Describe(Archive& archive) { DescribeAs(archive, RefKind); }
};

class MorvaneCombatCardRef : public TypedCardRef<CardKind::MorvaneCombat, MorvaneCombatCard, MorvaneCombatCardData>
{
public:
    using TypedCardRef::TypedCardRef;
};

class RailTicketRef : public TypedCardRef<CardKind::RailTicket, RailTicket, RailTicketData>
{
public:
    using TypedCardRef::TypedCardRef;
};

/// An encounter together with the location card it lies on, as its effects receive it.
class EncounterAndLocationRef : public CardRef
{
public:
    static constexpr CardKind RefKind = CardKind::EncounterAndLocation;

    EncounterAndLocationRef() : CardRef(RefKind, NullCardID) {}
    EncounterAndLocationRef(int encounterId, int locationCardId) : CardRef(RefKind, encounterId, locationCardId) {}
    EncounterAndLocationRef(EncounterCardRef encounter, LocationCardRef location)
        : CardRef(RefKind, encounter.ID, location.ID)
    {}

    int EncounterCardID() const { return ID; }
    int LocationCardID() const { return _locationID; }
    EncounterCardRef Encounter() const { return EncounterCardRef(ID); }
    LocationCardRef Location() const { return LocationCardRef(_locationID); }

    void Describe(Archive& archive) { DescribeAs(archive, RefKind); }
};

using CardRefs = std::vector<CardRef>;

template <class TRefs>
CardRefs ToCardRefs(const TRefs& refs)
{
    return CardRefs(refs.begin(), refs.end());
}

template <class TRefs>
std::vector<int> CardIdsOf(const TRefs& refs)
{
    std::vector<int> ids;
    for (const CardRef& ref : refs)
        ids.push_back(ref.ID);
    return ids;
}

/// Whether an answer names at most `most` of the offered cards, and none twice. Null IDs pick nothing, so a decline
/// and a short pick both pass.
template <class Picked, class Offered>
bool IsPickFrom(Picked pickedIds, Offered offeredIds, int most)
{
    pickedIds.erase(std::remove(pickedIds.begin(), pickedIds.end(), NullCardID), pickedIds.end());
    std::ranges::sort(pickedIds);
    std::ranges::sort(offeredIds);
    return std::ssize(pickedIds) <= most && std::ranges::includes(offeredIds, pickedIds);
}
}
