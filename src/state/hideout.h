#pragma once

#include "cards/card_ref.h"
#include "runtime/event.h"
#include "runtime/task.h"
#include "state/murmur3.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Core
{
/// One position of Morvane's trail, or a lair: a location or power card, face down, and what he left there.
///
/// Whatever looks a card up needs the game state, and throws without it. A hideout gets it on entering the trail, or
/// from Clone or SetGameState; one read from a saved action has none.
class Hideout : public std::enable_shared_from_this<Hideout>
{
public:
    /// Raised after the revealed card's own effects.
    static inline TaskEvent<Hideout&> LocationCardRevealed;
    static inline Event<Hideout&> EncounterCardRemoved;
    static inline Event<Hideout&> EncounterCardRevealed;
    static inline Event<Hideout&> MorvaneCombatCardRemoved;

    Hideout() = default;
    explicit Hideout(Cards::LocationCardRef locationCardRef) : LocationCardRef(locationCardRef) {}
    /// The Null encounter card leaves the hideout empty.
    Hideout(Cards::LocationCardRef locationCardRef, EncounterCardRef encounterCard);
    Hideout(Cards::LocationCardRef locationCardRef, MorvaneCombatCardRef morvaneCombatCard)
        : LocationCardRef(locationCardRef), MorvaneCombatCard(morvaneCombatCard)
    {}

    void SetGameState(GameState& state) { _state = &state; }
    /// The copy has no rumour token: saved hashes rely on a new lair losing it.
    HideoutPtr Clone(GameState& state) const;

    bool HasEncounterCard() const { return !EncounterCards.empty(); }
    bool HasMorvaneCombatCard() const { return MorvaneCombatCard.has_value(); }
    bool IsLocationCardRevealed() const;
    LocationCard& GetLocationCard() const;
    /// Null when the card is a plain location.
    PowerCard* GetPowerCard() const;
    /// The card's place, or the one that a power card stands for. Both are null for a power card that stands for none.
    const Core::LocationData* LocationData() const;
    const CVKNode* LocationNode() const;
    /// He stayed where he was, and laid a power card for that day.
    bool IsPowerCardWithoutLocation() const { return GetPowerCard() && !LocationData(); }
    /// The location card, the one it stands for, the combat card and then the encounters.
    std::vector<const ICard*> GetAttachedCards() const;

    /// Turns the card face up and resolves what that sets off, here and on the power cards laid right after it.
    Task<> RevealLocationCard(GameController& controller);
    /// Throws for a card that is not here.
    void RevealEncounterCard(EncounterCardRef encounterRef);
    /// Throws for a card that is not here. A lair that loses its last encounter is discarded.
    void RemoveEncounterCard(int encounterId, int saveVersion);
    /// Turns the card face down and lets go of it; where it goes is up to the caller.
    void RemoveMorvaneCombatCard();

    /// Whether what the hunters can see here would win Morvane the game when it leaves the trail.
    bool MorvaneVictoryIfThisMatures(const GameState& state) const;

    void CalculateHash(Hasher& hasher) const;
    std::string ToString() const;
    std::string ToLocalisedString(const ILocalisationService& localisation) const;
    void Describe(Archive& archive);

    Cards::LocationCardRef LocationCardRef;
    /// In the order they were placed.
    std::vector<EncounterCardRef> EncounterCards;
    std::optional<MorvaneCombatCardRef> MorvaneCombatCard;
    bool HasRumourToken = false;

private:
    GameState& State() const;
    LocationCard* GetAssociatedCard() const;
    Task<> ResolvePowerCard(PowerPlayTriggers trigger, GameController& controller) const;

    GameState* _state = nullptr;
};
}
