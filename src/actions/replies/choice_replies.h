/*
 * Declares the answers to questions put to a player. ReplyAction supplies the Execute and the seat
 * check that they share, and the classes below it add the chosen values, their archive entries and
 * their texts. A class overrides Validate when its values can be checked against the map, the
 * seats or a fixed range.
 */
#pragma once

#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// An answer that changes nothing when it runs: whoever asked reads its fields.
class ReplyAction : public IGameAction
{
public:
    ReplyAction() = default;
    explicit ReplyAction(int playerIdx) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

class SelectEventCardCityTargetAction final : public ReplyAction
{
public:
    SelectEventCardCityTargetAction() = default;
    SelectEventCardCityTargetAction(int playerIdx, std::vector<int> nodeIDs);

    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    // May be empty. Order and duplicates are kept as given, since Validate tests only the length
    // and that the nodes exist.
    std::vector<int> NodeIDs;
};

// Names spaces by position and not by location card, so an answer means whatever lies there when
// it is read.
class SelectEventCardLocationTargetAction final : public ReplyAction
{
public:
    SelectEventCardLocationTargetAction() = default;
    SelectEventCardLocationTargetAction(int playerIdx, std::vector<int> trailIDs);

    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    /// Positions on the trail, 0 being the newest.
    std::vector<int> TrailIDs;
};

// Targets may be any players, Morvane among them, as the seats are not limited to hunters.
class SelectEventCardPlayerTargetAction final : public ReplyAction
{
public:
    SelectEventCardPlayerTargetAction() = default;
    SelectEventCardPlayerTargetAction(int playerIdx, Seats targetsIdx);

    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    Seats TargetsIdx;
};

// Has no Validate of its own, so the inherited check covers the seat and nothing else.
class SelectCardResolveEffectAction final : public ReplyAction
{
public:
    SelectCardResolveEffectAction() = default;
    SelectCardResolveEffectAction(int playerIdx, int choiceIdx);

    void Describe(Archive& archive) override;
    std::string ToString() const override;

    /// A position in the asking effect's options. Only the asker can check it.
    int ChoiceIdx = 0;
};

// Left open to derivation: EscapeAsBatChoiceAction narrows the seat to Morvane and keeps the rest.
class YesNoChoiceAction : public ReplyAction
{
public:
    YesNoChoiceAction() = default;
    YesNoChoiceAction(int playerIdx, bool choice);

    void Describe(Archive& archive) override;
    std::string ToString() const override;

    bool Choice = false;
};

}
