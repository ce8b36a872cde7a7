#pragma once

#include "actions/trade/trade_holdings.h"
#include "state/game_action.h"

namespace Crovask::Core::GameActions
{

/// Carries out a trade and uses the trader's action, also when nothing changes hands.
/// Only the trade flow lets one into the log, and only as it was agreed.
class TradeAction final : public IGameAction, public TradeHoldings
{
public:
    explicit TradeAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    /// Without a trade, the negotiation ended with no exchange.
    TradeAction(int playerIdx, int tradeeIdx, const Trade* trade);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    /// Saves hold 0 here for a declined trade, whoever was asked.
    int TradeeIdx = 0;
    bool TradedEventCards = false;
    bool DeclinedTrade = false;
    bool CardsExchanged = false;

    // The older flow names the cards that move instead of those that are held afterwards.
    TradedIds TraderIncomingCards;
    TradedIds TraderIncomingRailTickets;
    TradedIds TraderOutgoingCards;
    TradedIds TraderOutgoingRailTickets;

private:
    void ExchangeHoldings(HunterHand& trader, HunterHand& tradee) const;
    void ExchangeOffers(HunterHand& trader, HunterHand& tradee) const;
    Task<> HandleExceedHandLimitIfRequired(Player& player, GameState& state, GameController& controller) const;
};

}
