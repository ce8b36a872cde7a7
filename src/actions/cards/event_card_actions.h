#pragma once

#include "cards/play_triggers.h"
#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// Plays an event card. It is then discarded, unless an effect keeps it in hand or makes it an ally.
class InvokeEventCardAction final : public InvokeAction
{
public:
    InvokeEventCardAction() = default;
    InvokeEventCardAction(int playerIdx, int eventID, EventPlayTriggers playTriggers);

    /// Plays one card from the player's hand on behalf of `action`, which is recorded if the card costs an action.
    static Task<> InvokeEventCard(GameState& state, GameController& controller, int cardId, EventPlayTriggers trigger,
                                  Player& player, const IGameAction& action);

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int EventCardID = 0;
    EventPlayTriggers PlayTriggers{};
};

/// Plays several event cards chosen together in a window, in order. Null IDs are skipped.
class InvokeEventCardsAction final : public InvokeAction
{
public:
    InvokeEventCardsAction() = default;
    InvokeEventCardsAction(int playerIdx, std::vector<int> eventIDs, EventPlayTriggers playTriggers);

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    std::vector<int> EventCardIDs;
    EventPlayTriggers PlayTriggers{};
};

/// Morvane takes one of his event cards back from the discard pile, as if he had just drawn it.
class ReceiveMorvaneEventCardFromDiscardAction final : public IGameAction
{
public:
    ReceiveMorvaneEventCardFromDiscardAction() = default;
    ReceiveMorvaneEventCardFromDiscardAction(int playerIdx, int eventCardId);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int EventCardID = 0;
};

}
