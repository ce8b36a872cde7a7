/*
 * Resolves a player's pick among the cards he peeked at: the chosen one joins his hand and the
 * others go to the discard pile. Both Execute methods leave this to KeepChosenCard, giving it the
 * hand and the collection of their own kind of card. They look at the hand limit afterwards,
 * because the new card has to be in the hand before an excess can be counted. Player::PeekedCards
 * ties the steps together: it must hold the chosen card on entry and is empty once the others are
 * discarded.
 */
#include "actions/cards/keep_peeked_actions.h"

#include "actions/cards/hand_limits.h"
#include "actions/shared/checks.h"
#include "controller/flow/revealed_cards.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
template <class TRef>
Task<> KeepChosenCard(const KeepPeekedTCardAction& action, std::vector<TRef>& hand, CardCollection<TRef>& collection,
                      GameState& state, GameController& controller)
{
    Player& player = state.PlayerAt(action.PlayerIdx);
    const TRef kept(action.ChosenCardID);
    // The kept card leaves the list first, so that the loop below meets just the others. With 4, 7
    // and 9 peeked and 7 chosen, 4 and 9 are discarded. A card outside the list fails here, before
    // anything has moved.
    if (!RemoveFirst(player.PeekedCards, kept))
        Fail("{} is not among the peeked cards", kept.ToString());

    // The player's list is emptied before the first discard, while the loop walks the old
    // contents.
    for (const CardRef peeked : std::exchange(player.PeekedCards, {}))
    {
        const auto card = peeked.To<TRef>("KeepPeekedTCardAction");
        card.GetCard(state).Reveal();
        collection.DiscardToFront(card);
        // This branch is compiled for event cards alone, as the flag is not used for the other
        // kind.
        if constexpr (std::same_as<TRef, EventCardRef>)
            card.GetCard(state).PendingRemoval = false;
    }

    hand.push_back(kept);
    if (action.ShowReceiveDialog)
        co_await controller.UIDelegate().ShowCardReceive(player.Seat, kept);
    co_await UpdateHunterRevealedCards(player, state, controller);
}

// Save version 17 still ignores the request to mind the limit, and 18 is the first to honour it.
bool MindsHandLimit(const KeepPeekedTCardAction& action, const GameController& controller)
{
    return action.HandleExceedHandLimit && controller.SaveVersion() > 17;
}
}

KeepPeekedTCardAction::KeepPeekedTCardAction(int playerIdx, int chosenCardID, bool showReceiveDialog,
                                             bool handleExceedHandLimit)
    : IGameAction(playerIdx),
      ChosenCardID(chosenCardID),
      ShowReceiveDialog(showReceiveDialog),
      HandleExceedHandLimit(handleExceedHandLimit)
{}

void KeepPeekedTCardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("ChosenCardID", ChosenCardID);
    archive.Member("ShowReceiveDialog", ShowReceiveDialog);
    archive.Member("HandleExceedHandLimit", HandleExceedHandLimit);
}

std::string KeepPeekedTCardAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), ChosenCardID);
}

Task<> KeepPeekedEventCardAction::Execute(GameState& state, GameController& controller)
{
    Player& player = state.PlayerAt(PlayerIdx);
    co_await KeepChosenCard(*this, player.Hand().EventCards, state.EventCards, state, controller);

    // Here even a card that is on its way out counts against the limit.
    const int excess = static_cast<int>(player.Hand().EventCards.size()) - player.CharacterSheetData().MaxEventCardHand;
    // Six event cards under a limit of five give an excess of 1. A hand at or below the limit
    // gives zero or less, and nothing is discarded.
    if (MindsHandLimit(*this, controller) && excess > 0)
    {
        co_await DiscardExcessEventCards(player, excess, state, controller);
        co_await UpdateHunterRevealedCards(player, state, controller);
    }
}

void KeepPeekedEventCardAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequireCard(EventCardRef(ChosenCardID), state);
}

Task<> KeepPeekedItemCardAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    co_await KeepChosenCard(*this, hunter.Hand().ItemCards, state.ItemCards, state, controller);

    if (MindsHandLimit(*this, controller) && ExcessItemCards(hunter) > 0)
    {
        co_await EnforceItemHandLimit(hunter, state, controller);
        co_await UpdateHunterRevealedCards(hunter, state, controller);
    }
}

void KeepPeekedItemCardAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    RequireCard(ItemCardRef(ChosenCardID), state);
}
}
