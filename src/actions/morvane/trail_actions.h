#pragma once

#include "cards/card_ref.h"
#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// Lays an encounter card from Morvane's hand on a trail space or a lair.
class PlaceEncounterCardAction final : public IGameAction
{
public:
    PlaceEncounterCardAction() = default;
    PlaceEncounterCardAction(int playerIdx, int encounterCardId, int hideoutIdx, bool hideoutIsLair);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int HideoutIdx = 0;
    int EncounterCardID = 0;
    bool HideoutIsLair = false;
};

/// Discards one encounter card from a space, or from Morvane's hand when the location card is the Null card.
class DiscardEncounterCardAction final : public IGameAction
{
public:
    DiscardEncounterCardAction() = default;
    DiscardEncounterCardAction(int playerIdx, int encounterCardId, int locationCardId);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;

    int EncounterCardID = 0;
    int LocationCardID = 0;
};

/// Discards encounter cards from Morvane's hand.
class DiscardEncounterCardsAction final : public IGameAction
{
public:
    DiscardEncounterCardsAction() = default;
    DiscardEncounterCardsAction(int playerIdx, bool replenish, std::vector<int> encounterCardIds);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;

    std::vector<int> EncounterCardIDs;
    bool Replenish = false;
};

/// Matures one card of a space that has left the trail. A vampire under a rumour token earns Morvane influence.
Task<> MatureEncounter(EncounterCardRef card, HideoutPtr space, GameState& state, GameController& controller);

/// Matures the cards of the space that is leaving the trail, in the order Morvane chose.
class MatureOrderedEncountersAction final : public IGameAction
{
public:
    MatureOrderedEncountersAction() = default;
    MatureOrderedEncountersAction(int playerIdx, std::vector<int> orderedEncounterIds);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    std::vector<int> OrderedEncounterIds;
};

/// Puts a rumour token from the pool on a trail space.
class PlaceRumourTokenAction final : public IGameAction
{
public:
    PlaceRumourTokenAction() = default;
    PlaceRumourTokenAction(int playerIdx, int trailIdx);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;

    /// Negative declines.
    int TrailIdx = -1;
};

/// Has Morvane lay an encounter on a trail space or a lair. He is not asked when he holds none.
Task<> AskToPlaceEncounter(int position, bool isLair, GameState& state, GameController& controller);
}
