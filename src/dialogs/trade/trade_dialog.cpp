/*
 * Lets two hunters settle a trade by moving cards between a kept and an offered list on each side.
 * `Present` fills both areas from a `Trade` and starts the opening; after that the buttons change
 * only the areas' own lists, until an answer completes `_response`. A proposal then copies the
 * lists back into a `Trade`, while a review returns just the answer. Each area holds a pointer to
 * the game state, which must therefore outlive the area's use of it.
 */
#include "dialogs/trade/trade_dialog.h"

#include "dialogs/cards/card_list.h"
#include "dialogs/trade/tradable_cards.h"
#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Gameplay
{
void TradeDialogArea::SetTitles(int seat, const std::string& top, const std::string& bottom)
{
    _seat = seat;
    _topTitle = top;
    _bottomTitle = bottom;
}

void TradeDialogArea::SetCards(const GameState& state, CardRefs kept, CardRefs offered,
                               const std::vector<RailTicketRef>& tickets)
{
    _state = &state;
    _kept = std::move(kept);
    _offered = std::move(offered);
    // Tickets travel in a list of their own within a `Trade`, but share one carousel with the
    // other offered cards here. `CopyCards` splits them again.
    _offered.insert(_offered.end(), tickets.begin(), tickets.end());
    // `kept` may arrive as the whole hand, so whatever is already offered is taken out, or it
    // would show in both carousels. With A, B and C owned and B offered, A and C stay.
    std::erase_if(_kept, [this](CardRef card) { return std::ranges::count(_offered, card) > 0; });
    RefreshCarousels();
}

void TradeDialogArea::CopyCards(CardRefs& kept, CardRefs& offered, std::vector<RailTicketRef>& offeredTickets) const
{
    kept = _kept;
    // The caller's lists still hold the previous offer, so they are emptied before the loop
    // appends to them.
    offered.clear();
    offeredTickets.clear();
    for (const CardRef& card : _offered)
    {
        if (const auto ticket = card.As<RailTicketRef>())
            offeredTickets.push_back(*ticket);
        else
            offered.push_back(card);
    }
}

void TradeDialogArea::MoveCentreCard(const CardCarousel& carousel, CardRefs& from, CardRefs& to)
{
    // The carousel shows templates, not references, so the card is found by comparing the address
    // of its data with the template's base card. With no centre card nothing matches, and the
    // lists stay as they are.
    const CardTemplate* centre = carousel.GetCurrentCentreCard();
    const auto moved = std::ranges::find_if(
        from, [&](CardRef card) { return centre && &card.GetCard(*_state) == centre->BaseCard(); });
    if (moved == from.end())
        return;
    // The copy has to come before the erase, which invalidates `moved`. The card lands at the end
    // of the other list.
    to.push_back(*moved);
    from.erase(moved);
    RefreshCarousels();
}

void TradeDialogArea::RefreshCarousels()
{
    _topCarousel->PopulateCardList(CardsOf(_kept, *_state));
    _bottomCarousel->PopulateCardList(CardsOf(_offered, *_state));
}

Task<Trade> TradeDialog::ShowDialog(const Player& trader, const Player& tradee, const GameState& state,
                                    bool shouldUseEventCards, const Trade* existingTrade)
{
    // A counter-proposal starts from the existing trade and ignores `shouldUseEventCards`. A first
    // one starts with full hands and nothing offered.
    const Trade trade = existingTrade ? *existingTrade
                                      : Trade{.TraderIdx = trader.Seat,
                                              .TradeeIdx = tradee.Seat,
                                              .TradedEventCards = shouldUseEventCards,
                                              .TraderOwnedCards = TradableCards(trader, shouldUseEventCards),
                                              .TradeeOwnedCards = TradableCards(tradee, shouldUseEventCards)};
    _reviewMode = false;
    Present(trader, tradee, state, trade);
    return Owned([&] { return AwaitProposal(trade); });
}

Task<TradeResponse> TradeDialog::ShowReviewDialog(const Player& trader, const Player& tradee, const GameState& state,
                                                  const Trade& existingTrade)
{
    _reviewMode = true;
    Present(trader, tradee, state, existingTrade);
    return Owned([this] { return AwaitResponse(); });
}

void TradeDialog::Present(const Player& trader, const Player& tradee, const GameState& state, const Trade& trade)
{
    const auto nameOf = [&](const Player& hunter) { return hunter.GetName(*_localisation, state); };
    const Player& proposer = trade.LastProposerIdx == tradee.Seat ? tradee : trader;
    const auto setTitles = [&](TradeDialogArea& area, const Player& owner) {
        // Both lower titles name the proposer: his own side shows what he offers, the other side
        // what he requests.
        const char* bottomKey = &owner == &proposer ? "trade_player_offered" : "trade_player_requested";
        area.SetTitles(owner.Seat, _localisation->GetText("trade_player_hand", {{"{player}", nameOf(owner)}}),
                       _localisation->GetText(bottomKey, {{"{player}", nameOf(proposer)}}));
    };

    _title = _localisation->GetText("trade_title", {{"{trader}", nameOf(trader)}, {"{tradee}", nameOf(tradee)}});
    setTitles(*_leftArea, trader);
    setTitles(*_rightArea, tradee);
    _leftArea->SetCards(state, trade.TraderOwnedCards, trade.TraderOfferedCards, trade.TraderOfferedRailTickets);
    _rightArea->SetCards(state, trade.TradeeOwnedCards, trade.TradeeOfferedCards, trade.TradeeOfferedRailTickets);
    StartOpening();
}

Task<TradeResponse> TradeDialog::AwaitResponse()
{
    // A fresh source is needed for each wait, as the dialog can be shown again after an earlier
    // answer has completed the old one.
    _response = {};
    const TradeResponse response = co_await _response.Wait();
    if (response != TradeResponse::Modified)
        co_await CloseDialog();
    co_return response;
}

Task<Trade> TradeDialog::AwaitProposal(Trade trade)
{
    // The answer itself is not looked at; once it arrives, the six card lists are overwritten and
    // the rest of the trade goes back as it came in.
    co_await AwaitResponse();
    _leftArea->CopyCards(trade.TraderOwnedCards, trade.TraderOfferedCards, trade.TraderOfferedRailTickets);
    _rightArea->CopyCards(trade.TradeeOwnedCards, trade.TradeeOfferedCards, trade.TradeeOfferedRailTickets);
    co_return trade;
}
}
