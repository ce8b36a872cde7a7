/*
 * Runs a trade as cards dealt into two areas, from which the next proposal is read back.
 * ShowDialog and ShowWaitDialog set _trade first and then call Arrange, which deals the cards from
 * it. The buttons lead through Confirm to either CloseWith or, for a proposal, a completed _result
 * with the dialog left open. Each editable showing has its own _result, so coroutines that wait
 * keep the one they began with. _editable gates the buttons and is off while a question is open.
 */
#include "dialogs/trade/drag_trade_dialog.h"

#include "app/storage/player_prefs.h"
#include "dialogs/trade/tradable_cards.h"
#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
// The trader makes the first proposal, so both roles start on the same seat.
Trade NewTrade(const Player& trader, const Player& tradee, bool eventCards)
{
    Trade trade;
    trade.TraderIdx = trade.CurrentProposerIdx = trader.Seat;
    trade.TradeeIdx = trade.OtherPlayerIdx = tradee.Seat;
    trade.TradedEventCards = eventCards;
    return trade;
}
}

void DragTradeDialog::OnEnabled()
{
    CardDragDialog::OnEnabled();
    _whileEnabled +=
        DraggableObjectEvents::BeginDragObject.Subscribe([this](DraggableObject&) { _buttonsEnabled = false; });
    _whileEnabled += DraggableObjectEvents::EndDragObject.Subscribe([this](DraggableObject&) {
        if (_editable)
            RefreshSideButtons();
    });
}

Task<std::optional<Trade>> DragTradeDialog::ShowDialog(const Player& trader, const Player& tradee, bool tradeEventCards,
                                                       const Trade* existingTrade)
{
    _trade = existingTrade ? *existingTrade : NewTrade(trader, tradee, tradeEventCards);
    // The proposer gets the local hand here, while ShowWaitDialog swaps the seats. With proposer 1
    // and partner 2, this call is Arrange(1, 2) and the other Arrange(2, 1).
    Arrange(_trade.CurrentProposerIdx, _trade.OtherPlayerIdx);
    _waitingForText = "";
    // Comes after Arrange, so that the buttons are worked out from the cards just dealt.
    SetEditable(true);
    // Arrange has completed the previous result, so this showing needs a fresh one to wait on.
    _result = {};
    return Owned([this] { return _result.Wait(); });
}

void DragTradeDialog::ShowWaitDialog(const Player& trader, const Player& tradee, bool tradeEventCards,
                                     const Trade* existingTrade)
{
    _trade = existingTrade ? *existingTrade : NewTrade(trader, tradee, tradeEventCards);
    Arrange(_trade.OtherPlayerIdx, _trade.CurrentProposerIdx);
    const std::string proposer = otherHand()->AreaOwner()->GetName(*_localisation, Game());
    _waitingForText = _localisation->GetText("trade_wait_dialog_desc", {{"{player}", proposer}});
    SetEditable(false);
}

void DragTradeDialog::EndWaiting()
{
    // The text is empty while the hunter edits, which tells an editable showing from a waiting
    // one.
    if (IsOpen() && !waitingForText().isEmpty())
        _waitingForText = _localisation->GetText("trade_wait_settling_desc");
}

void DragTradeDialog::Arrange(int localIdx, int otherIdx)
{
    // Whoever still waits for the last showing must not wait for ever.
    _result.Complete(std::nullopt);
    ClearAllActiveCards();
    for (const auto& [area, seat] : {std::pair{localHand(), localIdx}, std::pair{otherHand(), otherIdx}})
    {
        area->Clear();
        area->SetAreaOwner(Game().HunterAt(seat));
        AddCards(ProposedHand(seat), *area);
    }
    const std::string partner = Game().HunterAt(otherIdx).GetName(*_localisation, Game());
    _title = _localisation->GetText("ui_trade_title", {{"{player}", partner}});
    _hasLastProposal = _trade.FirstProposalMade;
    StartOpening();
}

Task<> DragTradeDialog::CloseTradeDialog()
{
    return Owned([this] { return CloseWith(std::nullopt); });
}

void DragTradeDialog::SetEditable(bool editable)
{
    _editable = editable;
    _localHand->SetHeldObjectAllowDragging(editable);
    _otherHand->SetHeldObjectAllowDragging(editable);
    // Before the first Arrange the area has no owner, and so no seat whose hand could be compared.
    if (_localHand->AreaOwner())
        RefreshSideButtons();
}

void DragTradeDialog::RefreshSideButtons()
{
    // Changed means different from the hunter's real hand, not from the last proposal. Moving a
    // card away from a proposal on the table turns the accept button into one that proposes.
    const bool isChanged = !LocalAreaHolds(OriginalHand(_localHand->seat()));
    _buttonsEnabled = _editable;
    _proposeOrAcceptKey = IsAtLastProposal() ? "ui_button_accept_trade"
                          : IsSameHuman()    ? "ui_actions_trade"
                                             : "ui_button_propose_trade";
    // An untouched proposal can be accepted even if it leaves the hand as it was.
    _canProposeOrAccept = isChanged || IsAtLastProposal();
    _canResetToLastProposal = !IsAtLastProposal();
    _canResetToOriginal = isChanged;
}

void DragTradeDialog::OnMoveRequested(DraggableCard& card)
{
    card.AddToArea(card.CurrentArea() == localHand() ? *_otherHand : *_localHand);
    RefreshSideButtons();
}

void DragTradeDialog::ResetToLastProposalButton()
{
    DealLocalHand(ProposedHand(_localHand->seat()));
}

void DragTradeDialog::ResetToOriginalHandsButton()
{
    DealLocalHand(OriginalHand(_localHand->seat()));
}

/// These go to the local hand, and all others to the other one.
void DragTradeDialog::DealLocalHand(const CardRefs& cards)
{
    // Works on the cards already in play, so each one ends up in exactly one of the two areas.
    for (DraggableCard* card : ActiveCards())
        card->AddToArea(std::ranges::count(cards, card->CardRef()) > 0 ? *_localHand : *_otherHand);
    RefreshSideButtons();
}

void DragTradeDialog::ProposeOrAcceptTradeButton()
{
    if (_editable && canProposeOrAccept())
        Run([this] { return ProposeOrAccept(); });
}

void DragTradeDialog::EndTradeButton()
{
    if (_editable)
        Run([this] { return EndTrade(); });
}

Task<> DragTradeDialog::ProposeOrAccept()
{
    // Must be read before CopyAreasIntoTrade: once the areas are copied they match _trade, and a
    // counter-proposal would pass for an acceptance.
    const bool accepts = IsAtLastProposal();
    const bool hasWarnings = _localHand->HasActiveWarnings() || _otherHand->HasActiveWarnings();
    const char* question = hasWarnings     ? "ui_trade_warning_title"
                           : accepts       ? "confirm_action_accept_trade"
                           : IsSameHuman() ? "confirm_action_do_trade"
                                           : "confirm_action_propose_trade";
    // Warnings force the question even when the player has switched confirmations off.
    if (!co_await Confirm(question, hasWarnings))
        co_return;

    // An acceptance leaves _trade untouched, so what is settled is just what was proposed.
    if (!accepts)
        CopyAreasIntoTrade();
    // When one human plays both hunters there is nobody else to ask, and the proposal counts as
    // accepted at once.
    _trade.TradeAccepted = accepts || IsSameHuman();
    if (_trade.TradeAccepted)
        co_await CloseWith(_trade);
    else
    {
        // The proposal stays in sight for the other hunter, but neither area holds it any more, nor warns of it.
        _localHand->Clear();
        _otherHand->Clear();
        _result.Complete(_trade);
    }
}

Task<> DragTradeDialog::EndTrade()
{
    if (co_await Confirm("confirm_action_end_trade"))
        co_await CloseWith(std::nullopt);
}

/// After a yes, the dialog takes no more input until it is shown again.
Task<bool> DragTradeDialog::Confirm(std::string questionKey, bool always)
{
    // Kept because _result may belong to a newer showing by the time the question is answered.
    const Result showing = _result;
    SetEditable(false);
    // Stands as the answer when no question is asked.
    bool confirmed = true;
    if (always || _playerPrefs->GetBool("ConfirmActions", true))
        confirmed = co_await _yesNoDialog->ShowDialog(questionKey);

    // The trade may have been ended from outside while the question was open.
    if (showing.IsCompleted())
        co_return false;
    // Reached only while this showing is unanswered, so a late answer cannot change whether a
    // newer one is editable.
    SetEditable(!confirmed);
    co_return confirmed;
}

Task<> DragTradeDialog::CloseWith(std::optional<Trade> result)
{
    // A new showing during the closing would replace _result, so the one to complete is taken now.
    // It is completed last, and whoever waits on it goes on only after the dialog has closed.
    Result showing = _result;
    SetEditable(false);
    co_await CloseDialog();
    showing.Complete(std::move(result));
}

void DragTradeDialog::CopyAreasIntoTrade()
{
    // The areas are sorted by who is looking, the trade by role. If seat 1 is the trader and seat
    // 2 makes a counter-proposal, the local area is seat 2's and the trader's cards come from the
    // other one.
    const bool localIsTrader = _localHand->seat() == _trade.TraderIdx;
    const DraggableTradeArea& trader = localIsTrader ? *_localHand : *_otherHand;
    const DraggableTradeArea& tradee = localIsTrader ? *_otherHand : *_localHand;
    _trade.TraderOwnedEventCards = trader.Held<EventCardRef>();
    _trade.TraderOwnedItemCards = trader.Held<ItemCardRef>();
    _trade.TraderOwnedRailTickets = trader.Held<RailTicketRef>();
    _trade.TradeeOwnedEventCards = tradee.Held<EventCardRef>();
    _trade.TradeeOwnedItemCards = tradee.Held<ItemCardRef>();
    _trade.TradeeOwnedRailTickets = tradee.Held<RailTicketRef>();
}

// Reads the hunter's present hand from the game, whatever has been proposed or dragged.
CardRefs DragTradeDialog::OriginalHand(int seat) const
{
    return TradableCards(Game().HunterAt(seat), _trade.TradedEventCards);
}

/// Before the first proposal, the hand as it is.
CardRefs DragTradeDialog::ProposedHand(int seat) const
{
    if (!_trade.FirstProposalMade)
        return OriginalHand(seat);
    // Any seat but the trader's is taken for the tradee's.
    if (seat == _trade.TraderIdx)
        return TradableCards(_trade.TradedEventCards, _trade.TraderOwnedEventCards, _trade.TraderOwnedItemCards,
                             _trade.TraderOwnedRailTickets);
    return TradableCards(_trade.TradedEventCards, _trade.TradeeOwnedEventCards, _trade.TradeeOwnedItemCards,
                         _trade.TradeeOwnedRailTickets);
}

bool DragTradeDialog::LocalAreaHolds(const CardRefs& cards) const
{
    // Order does not matter, but number does: A, B matches B, A and not A alone. Checking one area
    // is enough, since a card that leaves it goes to the other.
    return std::ranges::is_permutation(_localHand->GetCardState(), cards);
}

bool DragTradeDialog::IsAtLastProposal() const
{
    // Without the first test, untouched hands would count as a proposal to accept, because
    // ProposedHand falls back to the original hand.
    return _trade.FirstProposalMade && LocalAreaHolds(ProposedHand(_localHand->seat()));
}

bool DragTradeDialog::IsSameHuman() const
{
    return Game().HunterAt(_trade.TraderIdx).IsSameHuman(Game().HunterAt(_trade.TradeeIdx));
}
}
