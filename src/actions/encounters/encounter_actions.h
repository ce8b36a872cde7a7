#pragma once

#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// Resolves one encounter card that was found by a search or has matured.
class InvokeEncounterCardAction final : public InvokeAction
{
public:
    InvokeEncounterCardAction() = default;
    InvokeEncounterCardAction(int playerIdx, int encounterID, int locationCardID, Seats targetedHunters,
                              bool matureEffect, bool isAmbush);

    /// Shows one card, runs its effects and settles where it ends up: discarded, face up on its space, or in play.
    static Task<> InvokeEncounterCard(GameState& state, GameController& controller, Seats targetedHunters,
                                      int encounterId, int locationCardId, bool matureEffect, bool isAmbush);

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    /// The hunter whose turn it is comes first. Empty for a maturing card.
    Seats TargetedHunters;
    int EncounterCardID = 0;
    /// For a card that lies on a Hide space, the location it hides behind.
    int LocationCardID = 0;
    bool MatureEffect = false;
    bool IsAmbush = false;
};

/// Morvane's answer when a hunter walks into a hideout: the cards he springs, in order.
class InvokeEncounterCardsAction final : public InvokeAction
{
public:
    InvokeEncounterCardsAction() = default;
    InvokeEncounterCardsAction(int playerIdx, std::vector<int> encounterIDs, int locationCardID, Seats targetedHunters,
                               bool matureEffect, bool isAmbush);

    /// Whether `next`, which may be null, springs the same cards on the same hunters.
    bool IsRepeatedBy(const ActionPtr& next) const;

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    Seats TargetedHunters;
    std::vector<int> EncounterCardIDs;
    int LocationCardID = 0;
    bool MatureEffect = false;
    bool IsAmbush = false;
};

/// Morvane's pick of the hunters a maturing card strikes.
class ResolveEffectAgainstSpecificHuntersAction final : public IGameAction
{
public:
    ResolveEffectAgainstSpecificHuntersAction() = default;
    ResolveEffectAgainstSpecificHuntersAction(int playerIdx, int encounterCardId, Seats targetedPlayerIds);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int EncounterCardID = 0;
    /// `NoSeat` entries stand for nobody.
    Seats TargetedPlayerIDs;
};

/// Morvane's pick of the places a maturing card strikes.
class ResolveEffectInLocationAction final : public IGameAction
{
public:
    ResolveEffectInLocationAction() = default;
    ResolveEffectInLocationAction(int playerIdx, int encounterCardId, std::vector<int> locationNodeIds);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int EncounterCardID = 0;
    std::vector<int> LocationNodeIDs;
};

}
