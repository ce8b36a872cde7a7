#pragma once

#include "cards/play_triggers.h"
#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// Plays an item card. It stays in the hand, face down, unless its own effects say otherwise.
class InvokeItemCardAction final : public InvokeAction
{
public:
    InvokeItemCardAction() = default;
    InvokeItemCardAction(int playerIdx, int itemID, ItemPlayTriggers playTriggers);

    /// Plays one card from the hand of `action`'s seat. `action` is recorded if the card costs an action.
    static Task<> InvokeItemCard(GameState& state, GameController& controller, int cardId, ItemPlayTriggers trigger,
                                 const IGameAction& action);

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int ItemCardID = 0;
    ItemPlayTriggers PlayTriggers{};
};

/// Plays several item cards chosen together in a window, in order. Null IDs are skipped.
class InvokeItemCardsAction final : public InvokeAction
{
public:
    InvokeItemCardsAction() = default;
    InvokeItemCardsAction(int playerIdx, std::vector<int> itemIDs, ItemPlayTriggers playTriggers);

    bool IsCancel() const override;
    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    std::vector<int> ItemCardIDs;
    ItemPlayTriggers PlayTriggers{};
};

}
