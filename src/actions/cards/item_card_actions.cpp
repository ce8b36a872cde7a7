/*
 * Plays item cards, one alone or several chosen together. Both actions go through InvokeItemCard,
 * which marks the card as resolving, shows it, runs its effects, announces the play and last of
 * all records the action it costs. Unlike an event card, an item is not put on the discard pile
 * here; whether it leaves the hand depends on its effects.
 */
#include "actions/cards/item_card_actions.h"

#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
InvokeItemCardAction::InvokeItemCardAction(int playerIdx, int itemID, ItemPlayTriggers playTriggers)
    : InvokeAction(playerIdx), ItemCardID(itemID), PlayTriggers(playTriggers)
{}

// The player is taken from `action`, which is also what gets recorded. A list passes itself, so it
// is recorded once for each of its items that costs an action.
Task<> InvokeItemCardAction::InvokeItemCard(GameState& state, GameController& controller, int cardId,
                                            ItemPlayTriggers trigger, const IGameAction& action)
{
    Player& player = state.PlayerAt(action.PlayerIdx);
    const ItemCardRef card = RequireHeld(player.Hand().ItemCards, cardId, "in the player's hand");
    // Fetched before the effects run and still used after them, when the item may no longer be in
    // the hand.
    const ItemCardData& data = card.Data(state);

    // The mark covers the dialog and the effects. It does not shield the item from the item limit,
    // which may still take it in the middle of its play.
    state.AddResolvingCard(card);
    co_await controller.UIDelegate().RunInvokeCardDialog(player.Seat, card, "ui_card_invoked", true);
    co_await data.Resolve(trigger, {player.Seat}, card, state, controller);
    state.RemoveResolvingCard(card);

    // Stands before the cost test, so that items that cost no action are announced too.
    if (player.IsMorvane())
        MorvaneEvents::OnMorvaneCardPlayed(data, player);
    else
        HunterEvents::OnHunterCardPlayed(player, data);

    if (!data.CostsAction())
        co_return;
    state.RecordPlayerAction(action, controller.SaveVersion());
    // Tested after the record, so the action just spent is included and the player passes only
    // when it was his last. A costly event card, by contrast, leads to PassAction every time.
    if (state.PlayerFinishedActions(player))
        co_await controller.UIDelegate().PassAction(player.Seat);
    else
        co_await controller.UIDelegate().PostFreeEventCardResolve(player);
}

bool InvokeItemCardAction::IsCancel() const
{
    return ItemCardID == NullCardID;
}

Task<> InvokeItemCardAction::Execute(GameState& state, GameController& controller)
{
    if (!IsCancel())
        co_await InvokeItemCard(state, controller, ItemCardID, PlayTriggers, *this);
}

void InvokeItemCardAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    // Null stands for declining and passes. Whether the item is in the hand is checked only when
    // it is played.
    RequireCardOrNull(ItemCardRef(ItemCardID), state);
}

void InvokeItemCardAction::Describe(Archive& archive)
{
    InvokeAction::Describe(archive);
    archive.Member("ItemCardID", ItemCardID);
    archive.Member("PlayTriggers", PlayTriggers);
    // Follows from ItemCardID, so it is not read back.
    archive.WriteOnly("IsCancel", IsCancel());
}

std::string InvokeItemCardAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), ItemCardID);
}

std::string InvokeItemCardAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CardText(ItemCardRef(ItemCardID), state));
}

InvokeItemCardsAction::InvokeItemCardsAction(int playerIdx, std::vector<int> itemIDs, ItemPlayTriggers playTriggers)
    : InvokeAction(playerIdx), ItemCardIDs(std::move(itemIDs)), PlayTriggers(playTriggers)
{}

bool InvokeItemCardsAction::IsCancel() const
{
    return AllNull(ItemCardIDs);
}

Task<> InvokeItemCardsAction::Execute(GameState& state, GameController& controller)
{
    // A reference and not a copy, because the test in the loop must see the hand as the earlier
    // items have left it.
    const std::vector<ItemCardRef>& hand = state.PlayerAt(PlayerIdx).Hand().ItemCards;
    // An item that has gone is passed over without a message, unlike a spoilt event card. If 4 and
    // 9 are chosen and playing 4 uses up 9, only 4 is played and the action still ends normally.
    for (const int id : ItemCardIDs)
    {
        // An item that is used up may take its twin from the hand in its place, before the twin's turn has come.
        if (Contains(hand, ItemCardRef(id)))
            co_await InvokeItemCardAction::InvokeItemCard(state, controller, id, PlayTriggers, *this);
    }
}

void InvokeItemCardsAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequireCardsOrNull<ItemCardRef>(ItemCardIDs, state);
}

void InvokeItemCardsAction::Describe(Archive& archive)
{
    InvokeAction::Describe(archive);
    archive.Member("ItemCardIDs", ItemCardIDs);
    archive.Member("PlayTriggers", PlayTriggers);
    archive.WriteOnly("IsCancel", IsCancel());
}

// Bare IDs can be printed without the game state; ToLongString needs it to look up the cards'
// texts.
std::string InvokeItemCardsAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), Join(ItemCardIDs));
}

std::string InvokeItemCardsAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CardTexts<ItemCardRef>(ItemCardIDs, state, "/"));
}
}
