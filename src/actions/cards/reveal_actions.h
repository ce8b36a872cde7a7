/*
 * Declares the two ways in which cards in a hand are shown: a forced reveal to one seat, split by
 * card kind, and a hunter's lasting choice of face-up cards. The forced reveal keeps its data and
 * view switch in a base class, whose methods the derived classes call before adding their own
 * part.
 */
#pragma once

#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// A hunter shows cards of one kind because an effect demands it.
class RevealCardsAction : public IGameAction
{
public:
    RevealCardsAction() = default;
    RevealCardsAction(int playerIdx, int playerToRevealTo, std::vector<int> cardIds);

    /// He shows nothing.
    bool IsCancel() const;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    // The seat whose view is opened for the reveal; Morvane's unless another is given.
    int PlayerToRevealTo = MorvaneSeat;
    // May contain null IDs, and counts as a cancel when all of them are null. The kind of card is
    // settled by the derived class.
    std::vector<int> CardIds;
};

class RevealEventCardsAction final : public RevealCardsAction
{
public:
    using RevealCardsAction::RevealCardsAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    std::string ToLongString(const GameState& state) const override;
};

// Differs from the event variant in the reference type and the dialog title.
class RevealItemCardsAction final : public RevealCardsAction
{
public:
    using RevealCardsAction::RevealCardsAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    std::string ToLongString(const GameState& state) const override;
};

/// A hunter's standing choice of the cards that stay face up. Every other card in his hand is hidden.
class SetHunterRevealedCardsAction final : public IGameAction
{
public:
    SetHunterRevealedCardsAction() = default;
    SetHunterRevealedCardsAction(int playerIdx, std::vector<int> revealedItemCards,
                                 std::vector<int> revealedEventCards);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    // This list and the next are complete selections, not changes: a card left out of them is
    // turned face down.
    std::vector<int> RevealedItemCards;
    std::vector<int> RevealedEventCards;
};

}
