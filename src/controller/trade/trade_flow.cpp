/*
 * Carries a trade between two hunters from the first proposal to the marker that closes it.
 * StartTrade picks one of two protocols by save version and runs it on a Negotiation that lives as
 * long as the trade. In both, the proposer and the other hunter change places after a round that
 * settles nothing, while trader and tradee stay fixed. Answers come through Decide, whether from a
 * dialog or the computer, and the current trade is rebuilt from each proposal. The outcome is
 * logged as a TradeAction even when no cards change hands.
 */
#include "controller/trade/trade_flow.h"

#include "actions/trade/trade_action.h"
#include "actions/trade/trade_negotiation_actions.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/ui_delegate.h"
#include "runtime/scope_exit.h"
#include "state/game_state.h"

namespace Crovask::Core
{
namespace
{
/// One negotiation. The two hunters take turns to propose, starting with the trader.
class Negotiation
{
public:
    Negotiation(int trader, int tradee, bool eventCards, GameState& state, GameController& controller)
        : _trader(trader), _tradee(tradee), _eventCards(eventCards), _state(state), _controller(controller)
    {}

    /// Each answers the other's proposal with one of his own, until one of them accepts or walks away.
    Task<> RunTrade()
    {
        _controller.MidTradeMount = [this] {
            View().SetIsResolvingCards(true);
            ShowOnlookersWaiting();
        };
        // The callback holds this negotiation's address, so it must be gone before the negotiation
        // is, also when an exception ends the trade early.
        const ScopeExit unmount([this] { _controller.MidTradeMount = nullptr; });

        co_await View().PassControlToPlayer(_tradee, _trader);
        ShowOnlookersWaiting();
        // With trader 1 and tradee 3, hunter 1 proposes, the roles swap and 3 answers. If 3
        // accepts, the loop ends without another swap, so _proposer is 3, who accepted, and _other
        // is 1, whose proposal stood.
        for (co_await ProposeTrade(); _trade && !_trade->TradeAccepted; co_await ProposeTrade())
        {
            SwapRoles();
            // Each proposal replaces the whole trade, so the flag has to be set again every round.
            _trade->FirstProposalMade = true;
            co_await _controller.Pipeline().HandOverIfDue();
            // After the swap _other is the hunter who has just proposed, so the device goes from
            // him to the one who must answer.
            co_await View().PassControlToPlayer(_other, _proposer);
        }

        if (!_trade && co_await _controller.IsGameLoaded() && !BothAreRemote())
            co_await View().RunOkDialog("ui_actions_trade", "trade_ended_no_cards_exchanged");
        co_await _controller.RunAnswer(co_await LogExchange(false));
        // A local hunter whose own proposal was accepted is _other here. If he accepted without
        // being shown a dialog, he is _proposer instead, and only _watching still tells that the
        // wait dialog is open.
        if (_controller.IsLocalHuman(_other) || _watching)
            co_await View().CloseWaitTradeDialog();
        if (BothAreRemote())
            View().StopWaitingForOtherPlayerTrade(_trader, _tradee);
    }

    /// Each proposal is reviewed by the other hunter. The exchange is left for the phase's loop to run.
    Task<> RunOldTrade()
    {
        while (true)
        {
            co_await OldProposeTrade();
            const TradeResponse response = co_await OldReviewTrade();
            // An empty trade makes LogExchange record that nothing is exchanged. The break below
            // then keeps SwapRoles from writing to it.
            if (response == TradeResponse::Declined)
                _trade.reset();
            if (response != TradeResponse::Modified)
                break;
            SwapRoles();
            _trade->LastProposerIdx = _proposer;
        }
        co_await LogExchange(true);
    }

private:
    IUIDelegate& View() const { return _controller.UIDelegate(); }
    const Trade* CurrentTrade() const { return _trade ? &*_trade : nullptr; }
    bool BothAreRemote() const { return _controller.IsRemotePlayer(_trader) && _controller.IsRemotePlayer(_tradee); }

    void ShowOnlookersWaiting() const
    {
        if (BothAreRemote())
            View().StartWaitingForOtherPlayerTrade(_trader, _tradee);
    }

    // Writes into the trade, so call it only while _trade holds one.
    void SwapRoles()
    {
        std::swap(_proposer, _other);
        _trade->CurrentProposerIdx = _proposer;
        _trade->OtherPlayerIdx = _other;
    }

    std::optional<Trade> TradeOf(const TradeProposalAction& proposal) const
    {
        // The hands go in as trader's and tradee's, not as proposer's and other's, so the sides of
        // the trade stay put when the roles swap.
        return proposal.GetTrade(_state.HunterAt(_trader).HunterHand(), _state.HunterAt(_tradee).HunterHand(), _state,
                                 _controller.SaveVersion());
    }

    bool IsOfThisTrade(const TradeProposalAction& proposal) const
    {
        return !proposal.IsCancel && proposal.TradedEventCards == _eventCards && proposal.TraderIdx == _trader &&
               proposal.TradeeIdx == _tradee;
    }

    /// Another machine may accept only what was proposed to it, unless one person there plays both hunters.
    bool IsFairAcceptance(const TradeProposalAction& proposal) const
    {
        // Runs after IsOfThisTrade has turned cancels away, so value() is not asked of a cancelled
        // proposal. Before the first proposal _trade is empty, and an acceptance from another
        // machine fails unless one person plays both hunters.
        return _controller.IsLocalPlayer(_proposer) || _state.PlayerAt(_trader).IsSameHuman(_state.PlayerAt(_tradee)) ||
               (_trade && _trade->HasSameHoldings(TradeOf(proposal).value()));
    }

    Task<> ProposeTrade()
    {
        co_await _controller.Pipeline().HandOverIfDue();
        if (_controller.IsLocalHuman(_other) && _controller.IsRemotePlayer(_proposer))
        {
            View().OpenWaitTradeDialog(_trader, _tradee, _eventCards, _trade);
            _watching = true;
        }
        const auto proposal = co_await _controller.Decide<TradeProposalAction>(
            _proposer,
            {.human =
                 [&](IUIDelegate& view) {
                     _watching = false;
                     return view.RunTradeDialog(_trader, _tradee, _proposer, _eventCards, _trade);
                 },
             .computer = [&] { return AI::AIDelegate::HunterProposeTrade(_proposer, CurrentTrade(), _controller); },
             .isOffered =
                 [&](const auto& answer) {
                     return answer.IsCancel ||
                            (IsOfThisTrade(answer) && (!answer.TradeAccepted || IsFairAcceptance(answer)));
                 },
             .showsWaiting = false});
        // A cancel leaves _trade empty, which ends the loop in RunTrade.
        _trade = TradeOf(*proposal);
    }

    Task<> OldProposeTrade()
    {
        const auto proposal = co_await _controller.Decide<TradeProposalAction>(
            _proposer, {.human =
                            [&](IUIDelegate& view) {
                                return view.RunOldTradeDialog(_proposer, _trader, _tradee, _eventCards, _trade);
                            },
                        .computer =
                            [&] {
                                return AI::AIDelegate::HunterProposeOldTrade(_proposer, _trader, _tradee, _eventCards,
                                                                             CurrentTrade(), _state, _controller);
                            },
                        .isOffered = [&](const auto& answer) { return IsOfThisTrade(answer); }});
        _trade = TradeOf(*proposal).value();
    }

    Task<TradeResponse> OldReviewTrade()
    {
        const auto review = co_await _controller.Decide<TradeProposalResponseAction>(
            _other,
            {.human =
                 [&](IUIDelegate& view) { return view.RunOldTradeReviewDialog(_other, _trader, _tradee, *_trade); },
             .computer = [&] { return AcceptAsComputer(); }});
        co_return review->TradeProposalResponse;
    }

    Task<> AcceptAsComputer() const
    {
        // The computer agrees to whatever it is shown and never answers Modified, so its review
        // ends the old negotiation.
        co_await _controller.EnqueueAction(TradeProposalResponseAction(_other, TradeResponse::Accepted));
    }

    /// The trader's machine logs the outcome, whoever had the last word.
    Task<ActionPtr> LogExchange(bool showsWaiting) const
    {
        return _controller.Road().Schedule(std::make_shared<TradeAction>(_trader, _tradee, CurrentTrade()),
                                           showsWaiting);
    }

    const int _trader;
    const int _tradee;
    const bool _eventCards;
    GameState& _state;
    GameController& _controller;
    // The two roles start from _trader and _tradee, so they must stay declared after them.
    int _proposer = _trader;
    int _other = _tradee;
    /// The latest proposal; none before the first, and once a hunter has walked away.
    std::optional<Trade> _trade;
    /// A local hunter watches the other's proposal, and has not had a dialog of his own since. A machine that plays
    /// the game again from what the room kept finds his answers there and never shows him one.
    bool _watching = false;
};
}

Task<> StartTrade(int traderIdx, int tradeeIdx, bool tradeEventCards, GameState& state, GameController& controller)
{
    controller.UIDelegate().SetIsResolvingCards(true);
    Negotiation negotiation(traderIdx, tradeeIdx, tradeEventCards, state, controller);
    // Version 25 still takes the old path, and 26 is the first to take the new one.
    co_await (controller.SaveVersion() > 25 ? negotiation.RunTrade() : negotiation.RunOldTrade());
    co_await controller.Schedule(TradeConcludedMarker());
    controller.UIDelegate().SetIsResolvingCards(false);
}
}
