#pragma once

#include "cards/card.h"
#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// Plays an event card. It is then discarded, unless an effect keeps it in hand or makes it an ally.
class InvokeEventCardAction : public InvokeAction
{
public:
    InvokeEventCardAction() = default;
    InvokeEventCardAction(int playerIdx, int eventID, EventCard::PlayTriggers playTriggers);

    /// Plays one card from the player's hand on behalf of `action`, which is recorded if the card costs an action.
    static Task<> InvokeEventCard(GameState& state, GameController& controller, int cardId,
                                  EventCard::PlayTriggers trigger, Player& player, IGameAction& action);

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int EventCardID = 0;
    EventCard::PlayTriggers PlayTriggers{};
};

/// Plays several event cards chosen together in a window, in order. Null IDs are skipped.
class InvokeEventCardsAction : public InvokeAction
{
public:
    InvokeEventCardsAction() = default;
    InvokeEventCardsAction(int playerIdx, std::vector<int> eventIDs, EventCard::PlayTriggers playTriggers);

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    std::vector<int> EventCardIDs;
    EventCard::PlayTriggers PlayTriggers{};
};

/// Morvane takes one of his event cards back from the discard pile, as if he had just drawn it.
class ReceiveMorvaneEventCardFromDiscardAction : public IGameAction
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
