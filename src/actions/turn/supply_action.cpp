/*
 * Carries out a hunter's supply action as a chain of draws, each awaited before the next step.
 * Execute picks the draws from the hospital flag and the kind of place, and the event card then
 * takes a day or a night path. On either path a card that is not a hunter card never enters the
 * hunter's hand. The helpers settle the hand limits themselves, so Execute reports the new hand,
 * updates the revealed cards and calls FinishTurnAction only after all draws are done.
 */
#include "actions/turn/supply_action.h"

#include "actions/cards/card_draws.h"
#include "actions/cards/hand_limits.h"
#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/turn_end.h"
#include "cards/card_events.h"
#include "controller/flow/revealed_cards.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/game_state.h"

namespace Crovask::Core::GameActions
{
namespace
{
Task<> SupplyItemCards(Player& hunter, int drawCount, GameState& state, GameController& controller)
{
    RefillIfRequired(state.ItemCards, state.Random, "SupplyAction", "item cards");
    for (int draw = 0; draw < drawCount; ++draw)
    {
        // Checked again for each card, since the draw before may have taken the last one.
        RefillIfRequired(state.ItemCards, state.Random, "SupplyAction::SupplyItemCard", "item cards");
        const std::optional<ItemCardRef> card = state.ItemCards.Deck.Take();
        // If the deck has nothing to give even now, the remaining draws are dropped, but cards
        // already taken stay in the hand and the limit below still applies.
        if (!card)
            break;
        hunter.Hand().ItemCards.push_back(*card);
        CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Item);
        co_await controller.UIDelegate().ShowCardReceive(hunter.Seat, *card);
    }
    // Enforced once after the loop, so the hunter chooses among all the new cards together and may
    // hold too many in the meantime.
    co_await EnforceItemHandLimit(hunter, state, controller);
}

Task<> HandleHunterSupplyAction(Player& hunter, EventCardRef card, GameState& state, GameController& controller)
{
    co_await ReceiveEventCard(hunter, card, controller);
    co_await OfferImmediatePlay(hunter, card, state, controller);
    // The limit comes last, after the hunter has had his chance to play the new card at once.
    co_await PlayOrDiscardDownToEventLimit(hunter, state, controller);
}

/// By day the card comes off the top, and one of Morvane's is lost to him.
Task<> HandleSupplyActionDay(Player& hunter, GameState& state, GameController& controller)
{
    const std::optional<EventCardRef> card = state.EventCards.Deck.Take();
    if (!card)
        co_return;
    CardEvents::OnEventDeckTakenFromTop();

    if (card->Data(state).IsHunterCard())
    {
        co_await HandleHunterSupplyAction(hunter, *card, state, controller);
    }
    else
    {
        co_await controller.UIDelegate().RunDiscardHiddenEventCardDialog(MorvaneSeat, *card);
        // The card has already left the deck, and joins the discards only when the dialog is over.
        state.EventCards.DiscardToBack(*card);
    }
}

/// By night it comes unseen from the bottom, and one of Morvane's goes to him.
Task<> HandleSupplyActionNight(Player& hunter, GameState& state, GameController& controller)
{
    const std::optional<EventCardRef> card = state.EventCards.Deck.TakeFromBottom();
    if (!card)
        co_return;
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Event);

    if (card->Data(state).IsHunterCard())
        co_await HandleHunterSupplyAction(hunter, *card, state, controller);
    else
        co_await MorvaneDrawEventCard(*card, state, controller);
}

Task<> SupplyEventCard(Player& hunter, GameState& state, GameController& controller)
{
    // When a save ends with this supply, the player is to see the card he draws.
    co_await controller.IsGameLoaded();

    RefillIfRequired(state.EventCards, state.Random, "SupplyAction", "event cards");
    // The phase decides which end of the deck is used; if it is neither day nor night, no card is
    // drawn.
    if (state.Turn.IsDayPhase())
        co_await HandleSupplyActionDay(hunter, state, controller);
    else if (state.Turn.IsNightPhase())
        co_await HandleSupplyActionNight(hunter, state, controller);
}
}

SupplyAction::SupplyAction(int playerIdx, int locationId) : IGameAction(playerIdx), LocationId(locationId) {}

Task<> SupplyAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    if (hunter.InHospital)
    {
        co_await SupplyItemCards(hunter, GameConfig::HOSPITAL_SUPPLY_ITEM_COUNT, state, controller);
    }
    else
    {
        // The city is judged by the action's own LocationId. In a large city the items come first,
        // with their hand limit settled, and the event card follows; elsewhere the event card is
        // the whole supply.
        if (state.RequireNode(LocationId).Data().IsLargeCity())
            co_await SupplyItemCards(hunter, hunter.HunterCharacterSheetData().ItemCardsGainedPerAction, state,
                                     controller);
        co_await SupplyEventCard(hunter, state, controller);
    }

    co_await controller.UIDelegate().PostHandChange(hunter);
    co_await UpdateHunterRevealedCards(hunter, state, controller);
    co_await FinishTurnAction(*this, state, controller, &IUIDelegate::SupplyActionComplete);
}

void SupplyAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    RequirePlace(LocationId, state);
}

void SupplyAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("LocationId", LocationId);
}
}
