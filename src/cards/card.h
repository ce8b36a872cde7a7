#pragma once

// The physical cards of one game. Each lives in its kind's index from the start of the game to its end.

#include "cards/card_ref.h"
#include "cards/definitions/combat_card_data.h"
#include "cards/definitions/encounter_card_data.h"
#include "cards/definitions/event_card_data.h"
#include "cards/definitions/location_card_data.h"
#include "cards/definitions/rail_ticket_data.h"
#include "state/murmur3.h"

namespace Crovask::Core::Cards
{
class ICard
{
public:
    /// The card's position in its kind's index.
    int ID;
    /// Face up to everybody.
    bool Revealed = false;
    /// Shown to one player for a moment; not part of the state hash.
    bool TemporarilyRevealed = false;

    virtual ~ICard() = default;
    ICard(const ICard&) = delete;
    ICard& operator=(const ICard&) = delete;

    /// Null only for a Null card.
    const CardData* BaseData() const { return _data; }
    bool IsNull() const { return _data == nullptr; }

    void Reveal() { Revealed = true; }
    void Hide() { Revealed = false; }
    void TemporarilyReveal() { TemporarilyRevealed = true; }
    void HideTemporarilyRevealed() { TemporarilyRevealed = false; }

    /// Inline, so that a hand of cards of a final kind is hashed without a call for each card.
    virtual void CalculateHash(Hasher& hasher) const { hasher.Add({ID, Revealed}); }
    std::string ToString() const;

protected:
    ICard(int id, const CardData* data) : ID(id), _data(data) {}

    const CardData& RequireData() const;

private:
    const CardData* _data;
};

template <class TData>
class Card : public ICard
{
public:
    using DataType = TData;

    /// The kind's Null card.
    Card() : ICard(NullCardID, nullptr) {}
    Card(int id, const TData& data) : ICard(id, &data) {}

    /// Fails for a Null card.
    const TData& Data() const { return static_cast<const TData&>(RequireData()); }
};

class EventCard final : public Card<EventCardData>
{
public:
    using Card::Card;
    using PlayTriggers = EventPlayTriggers;

    /// Set while the card lies in play from phase to phase.
    std::shared_ptr<CardInPlayTracker> InPlayTracker;
    bool PendingRemoval = false;

    void StartInPlayTracking(std::shared_ptr<CardInPlayTracker> tracker) { InPlayTracker = std::move(tracker); }
    void StopInPlayTracking() { InPlayTracker.reset(); }

    void CalculateHash(Hasher& hasher) const override
    {
        Card::CalculateHash(hasher);
        hasher.Add(PendingRemoval);
        if (InPlayTracker)
            HashInPlayTracker(hasher);
    }

private:
    void HashInPlayTracker(Hasher& hasher) const;
};

class ItemCard final : public Card<ItemCardData>
{
public:
    using Card::Card;
    using PlayTriggers = ItemPlayTriggers;
};

class LocationCard : public Card<LocationCardData>
{
public:
    using Card::Card;

    /// Null for a power card and for the Null card.
    const LocationData* Metadata() const { return IsNull() ? nullptr : Data().MetaData; }

    virtual bool Revealable() const { return !Revealed; }
};

/// Laid on Morvane's trail in place of a location card, or together with one.
class PowerCard final : public LocationCard
{
public:
    using PlayTriggers = PowerPlayTriggers;
    using RevealableBehaviourType = Cards::RevealableBehaviourType;
    using ShouldPlaceEncounter = Cards::ShouldPlaceEncounter;

    /// The card that this one stands for on the trail; it may be another power card.
    std::optional<LocationCardRef> AssociatedLocation;

    PowerCard(int id, const PowerCardData& data) : LocationCard(id, data) {}

    const PowerCardData& PowerData() const { return static_cast<const PowerCardData&>(Data()); }
    bool IsOrContainsHide(const GameState& state) const;

    /// For a card that leaves the trail: hides it and the card it stood for, and parts the two.
    void Reset(GameState& state);

    bool Revealable() const override;
    void CalculateHash(Hasher& hasher) const override;
};

class EncounterCard : public Card<EncounterCardData>
{
public:
    using Card::Card;

    bool ShouldReturnToTrail = false;

    virtual void Reset();
    void CalculateHash(Hasher& hasher) const override
    {
        Card::CalculateHash(hasher);
        hasher.Add(ShouldReturnToTrail);
    }
};

class VampireEncounterCard final : public EncounterCard
{
public:
    int Health;
    bool IsAmbushing = false;

    VampireEncounterCard(int id, const VampireEncounterCardData& data)
        : EncounterCard(id, data), Health(data.StartingHealth)
    {}

    const VampireEncounterCardData& VampData() const { return static_cast<const VampireEncounterCardData&>(Data()); }

    /// Health stays between 0 and the starting health.
    void ChangeHealth(int amount);
    void TakeDamage(int amount) { ChangeHealth(-amount); }
    void Heal(int amount) { ChangeHealth(amount); }

    void Reset() override;
    void CalculateHash(Hasher& hasher) const override
    {
        EncounterCard::CalculateHash(hasher);
        hasher.Add({Health, IsAmbushing});
    }
};

class MorvaneCombatCard final : public Card<MorvaneCombatCardData>
{
public:
    using Card::Card;
};

class RailTicket final : public Card<RailTicketData>
{
public:
    using Card::Card;
};

/// Adds the card's own hash, or the Null ID when there is no card.
void HashCardOrNull(Hasher& hasher, const std::optional<CardRef>& ref, const GameState& state);
}
