#pragma once

#include "cards/card_ref.h"
#include "cards/in_play/faceup_encounter_card_effect.h"
#include "runtime/task.h"
#include "state/murmur3.h"

#include <vector>

namespace Crovask::Core
{
/// The cards a player holds, in the order they came. The order is hashed; the hand limits are the actions' business.
class PlayerHand
{
public:
    PlayerHand(std::vector<ItemCardRef> itemCards, std::vector<EventCardRef> eventCards)
        : ItemCards(std::move(itemCards)), EventCards(std::move(eventCards))
    {}
    virtual ~PlayerHand() = default;

    /// The exchanges pass on, in the order given, those of the cards that this hand holds.
    void ExchangeItemCards(std::vector<ItemCardRef> cardsToTrade, PlayerHand& receiver);
    void ExchangeEventCards(std::vector<EventCardRef> cardsToTrade, PlayerHand& receiver);

    virtual void CalculateHash(Hasher& hasher, const GameState& state) const;

    std::vector<ItemCardRef> ItemCards;
    std::vector<EventCardRef> EventCards;
};

class HunterHand final : public PlayerHand
{
public:
    using PlayerHand::PlayerHand;

    void ExchangeRailTickets(std::vector<RailTicketRef> cardsToTrade, HunterHand& receiver);

    void CalculateHash(Hasher& hasher, const GameState& state) const override;

    std::vector<RailTicketRef> RailTickets;
};

/// His combat cards are not here: the combat state deals and holds them.
class MorvaneHand final : public PlayerHand
{
public:
    MorvaneHand(std::vector<ItemCardRef> itemCards, std::vector<EventCardRef> eventCards,
                std::vector<EncounterCardRef> encounterCards)
        : PlayerHand(std::move(itemCards), std::move(eventCards)), EncounterCards(std::move(encounterCards))
    {}

    /// The effects belong to the card's definition, and so outlive the game.
    void AddNewFaceupCard(EncounterCardRef card, const EffectList& effects, EventPlayTriggers triggers,
                          GameState& state);
    void RemoveFaceupCard(EncounterCardRef card, GameState& state);
    /// Shows and resolves each face-up card that answers to the trigger.
    Task<> HandleFaceupCardsIfConditionsMet(EventPlayTriggers triggers, GameState& state, GameController& controller);

    /// Draws up to his hand size, or until the deck and its discards run out.
    Task<> ReplenishEncounterCards(GameState& state, IUIDelegate& view);

    void CalculateHash(Hasher& hasher, const GameState& state) const override;

    std::vector<FaceupEncounterCardEffect> FaceupCardsInPlay;
    std::vector<EncounterCardRef> EncounterCards;
};
}
