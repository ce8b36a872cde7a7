#pragma once

#include "actions/replies/choice_replies.h"
#include "actions/trade/trade_holdings.h"
#include "controller/trade/trade.h"

#include <optional>

namespace Crovask::Core::GameActions
{

/// A hunter asks another to trade. It costs no action, and the answer is left for the phase's loop to run.
class TradeRequestAction final : public IGameAction
{
public:
    TradeRequestAction() = default;
    TradeRequestAction(int playerIdx, int tradedPlayerIdx, bool eventCardTrade);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int TradedPlayerIdx = 0;
    /// Event cards are traded, as opposed to items and rail tickets.
    bool EventCardTrade = false;
};

/// The asked hunter's answer. After a yes, the whole negotiation runs inside this entry.
class ConfirmTradeAction final : public YesNoChoiceAction
{
public:
    ConfirmTradeAction() = default;
    ConfirmTradeAction(int playerIdx, int traderIdx, bool choice, bool tradeEventCards);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;

    int TraderPlayerIdx = 0;
    bool TradeEventCards = false;
};

/// One round of a negotiation. It changes nothing; the trade flow reads it.
class TradeProposalAction final : public IGameAction, public TradeHoldings
{
public:
    explicit TradeProposalAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    /// Without a trade, the proposer ends the negotiation.
    TradeProposalAction(int playerIdx, const Trade* trade);

    /// The proposal in terms of the two hands, the trader's cards first; nothing when it ends the negotiation.
    /// Every machine rebuilds it from the IDs, the proposer's too, so all of them go on with the very same trade.
    std::optional<Trade> GetTrade(const HunterHand& traderHand, const HunterHand& tradeeHand, const GameState& state,
                                  int currentSaveVersion) const;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int TraderIdx = 0;
    int TradeeIdx = 0;
    int CurrentProposerIdx = 0;
    int OtherProposerIdx = 0;
    bool TradedEventCards = false;
    bool FirstProposalMade = false;
    bool TradeAccepted = false;
    bool IsCancel = false;

    // The older flow's form of a proposal. The owned lists mix the IDs of items and rail tickets.
    TradedIds TraderOwnedCards;
    TradedIds TraderOfferedCards;
    TradedIds TraderOfferedRailTickets;
    TradedIds TradeeOwnedCards;
    TradedIds TradeeOfferedCards;
    TradedIds TradeeOfferedRailTickets;
    int LastProposerIdx = 0;
};

/// The reviewer's answer to a proposal in the older flow.
class TradeProposalResponseAction final : public IGameAction
{
public:
    enum class TradeResponse
    {
        Accepted,
        Declined,
        Modified,
    };

    TradeProposalResponseAction() = default;
    TradeProposalResponseAction(int playerIdx, TradeResponse tradeResponse);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    TradeResponse TradeProposalResponse = TradeResponse::Accepted;
};

using TradeResponse = TradeProposalResponseAction::TradeResponse;

/// Closes a trade, or a refused request, in the log.
class TradeConcludedMarker final : public IGameAction
{
public:
    TradeConcludedMarker() : IGameAction(NoSeat) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

}
