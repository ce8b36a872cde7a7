/*
 * Carries a trade from the button to its end as a chain of actions. TradeButton enqueues the
 * request, the confirm dialog enqueues the answer, and each round of bargaining shows a dialog and
 * enqueues a proposal or a response. No cards change hands here, and the trade so far comes in
 * anew as currentTrade each time. The drag dialog serves both the proposer and the one who waits,
 * while the carousel dialog has a separate review step.
 */
#include "local_player/hunter/trade_prompts.h"

#include "actions/trade/trade_negotiation_actions.h"
#include "dialogs/game_dialogs.h"
#include "game_screen/events/button_events.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/hot_seat.h"
#include "local_player/prompts/choosing.h"

namespace Crovask::Gameplay
{
namespace
{
// The pointer looks into the caller's optional, so it must not be used after that optional is
// gone.
const Trade* OrNull(const std::optional<Trade>& trade)
{
    return trade ? &*trade : nullptr;
}

// The order of the seats matters: the first fills {player1}, the second {player2}.
LocaleParams PairParams(const PlayerContext& context, int first, int second)
{
    return {{"{player1}", context.NameOf(context.State().PlayerAt(first))},
            {"{player2}", context.NameOf(context.State().PlayerAt(second))}};
}

// Whether a hunter counts as a partner, the trader himself included, is for CanHunterTradeWith
// alone to say.
PlayerList GetTradeablePlayers(const Player& player, GameState& state)
{
    PlayerList partners;
    for (Player& other : state.Hunters())
    {
        if (state.CanHunterTradeWith(player, other))
            partners.push_back(&other);
    }
    return partners;
}

Task<int> ChoosePartner(PlayerContext& context, PlayerList partners)
{
    // A single partner is taken without a question.
    if (partners.size() == 1)
        co_return partners.front()->Seat;
    const Seats picked = co_await PickPlayers(context, partners, {"ui_choice_player_trade_title"});
    co_return picked.at(0);
}

/// Events travel by post, so only they can be traded from afar, and only by a hunter who has that gift.
Task<bool> TradesEvents(PlayerContext& context, const Player& trader, const Player& tradee)
{
    if (!trader.HunterCharacterSheetData().CanTradeGlobally)
        return Task<bool>::FromResult(false);
    if (trader.Location != tradee.Location)
        return Task<bool>::FromResult(true);
    // Only a gifted trader in the same place as his partner has a real choice. Without the gift
    // the answer is no, and from afar it is yes, both without a dialog.
    return context.Dialogs.YesNo().ShowDialog("ui_confirm_event_cards_title");
}
}

Task<> TradeButton(PlayerContext& context)
{
    GameState& state = context.State();
    const Player& trader = state.HunterAt(context.Seat().PlayerIdx());
    co_await ButtonEvents::OnTradeActionPressed();
    // Asked before a partner is chosen, so the question can name only the trader.
    if (!co_await context.Confirm().PlayerConfirmedAction(Confirmable::Trade, "confirm_action_trade",
                                                          {context.PlayerParam(trader)}))
        co_return;

    const int tradee = co_await ChoosePartner(context, GetTradeablePlayers(trader, state));
    const bool eventCardTrade = co_await TradesEvents(context, trader, state.HunterAt(tradee));
    co_await context.Enqueue(TradeRequestAction(trader.Seat, tradee, eventCardTrade));
}

Task<> TradePrompts::RunConfirmTradeDialog(int traderIdx, int tradeeIdx, bool eventCardTrade)
{
    // If one human plays both hunters, nobody is asked and the consent stands as given.
    bool agrees = true;
    if (!State().PlayerAt(traderIdx).IsSameHuman(State().PlayerAt(tradeeIdx)))
    {
        // The tradee goes in as {player1}, because he is the one who reads the question.
        LocaleParams values = PairParams(Context(), tradeeIdx, traderIdx);
        values.emplace_back("{cards}", Context().Text(eventCardTrade ? "card_type_EventCard" : "trade_type_item_rail"));
        co_await Seat().PassControlToPlayer(tradeeIdx);
        agrees = co_await Dialogs().YesNo().ShowDialog("ui_choice_confirm_trade", values);
    }
    // A refusal is enqueued as well, so the request gets an answer either way.
    co_await Context().Enqueue(ConfirmTradeAction(tradeeIdx, traderIdx, agrees, eventCardTrade));
}

// Control goes back to the trader before he is told who declined. The marker that concludes the
// trade is enqueued only after his dialog has closed.
Task<> TradePrompts::CancelTradeDialog(int traderIdx, int tradeeIdx)
{
    co_await Seat().PassControlToPlayer(traderIdx);
    co_await Dialogs().Ok().ShowOkDialog("ui_trade_declined_title", "ui_trade_declined",
                                         {Context().PlayerParam(tradeeIdx)});
    co_await Context().Enqueue(TradeConcludedMarker());
}

Task<> TradePrompts::RunTradeDialog(int traderIdx, int tradeeIdx, int currentProposer, bool eventCardTrade,
                                    std::optional<Trade> currentTrade)
{
    // The trade stands in front of everything until the exchange is over, its own questions included, whether this
    // hunter proposes or watches: a look left open behind it could be neither closed nor got past, and would hold up
    // the next question that needs its dialog.
    Dialogs().CloseViews();
    const std::optional<Trade> proposal = co_await Dialogs().DragTrade().ShowDialog(
        State().HunterAt(traderIdx), State().HunterAt(tradeeIdx), eventCardTrade, OrNull(currentTrade));
    // A dialog that ends without a trade still enqueues a proposal, with null in place of the
    // trade.
    co_await Context().Enqueue(TradeProposalAction(currentProposer, OrNull(proposal)));
}

// Returns at once and leaves the dialog standing; CloseWaitTradeDialog takes it down. It is the
// same DragTrade dialog that RunTradeDialog uses.
void TradePrompts::OpenWaitTradeDialog(int traderIdx, int tradeeIdx, bool eventCardTrade,
                                       std::optional<Trade> currentTrade)
{
    Dialogs().CloseViews();
    Dialogs().DragTrade().ShowWaitDialog(State().HunterAt(traderIdx), State().HunterAt(tradeeIdx), eventCardTrade,
                                         OrNull(currentTrade));
}

Task<> TradePrompts::CloseWaitTradeDialog()
{
    return Dialogs().DragTrade().CloseTradeDialog();
}

// The wait is known by its two seats, which StopWaitingForOtherPlayerTrade passes again to end it.
void TradePrompts::StartWaitingForOtherPlayerTrade(int trader1Idx, int trader2Idx)
{
    Dialogs().NetWait().StartWaitingFor(trader1Idx, trader2Idx, "trade_wait_other_players",
                                        PairParams(Context(), trader1Idx, trader2Idx));
}

void TradePrompts::StopWaitingForOtherPlayerTrade(int trader1Idx, int trader2Idx)
{
    Dialogs().NetWait().StopWaitingFor(trader1Idx, trader2Idx);
}

Task<> TradePrompts::RunOldTradeDialog(int proposerIdx, int traderIdx, int tradeeIdx, bool eventCardTrade,
                                       std::optional<Trade> currentTrade)
{
    // This dialog yields a plain Trade, so unlike in RunTradeDialog the proposal passed on is
    // never null.
    const Trade proposal = co_await Dialogs().CarouselTrade().ShowDialog(
        State().HunterAt(traderIdx), State().HunterAt(tradeeIdx), State(), eventCardTrade, OrNull(currentTrade));
    co_await Context().Enqueue(TradeProposalAction(proposerIdx, &proposal));
}

// The response is enqueued under reviewerIdx; traderIdx and tradeeIdx only tell the dialog whose
// sides to show.
Task<> TradePrompts::RunOldTradeReviewDialog(int reviewerIdx, int traderIdx, int tradeeIdx, Trade currentTrade)
{
    const TradeResponse response = co_await Dialogs().CarouselTrade().ShowReviewDialog(
        State().HunterAt(traderIdx), State().HunterAt(tradeeIdx), State(), currentTrade);
    co_await Context().Enqueue(TradeProposalResponseAction(reviewerIdx, response));
}
}
