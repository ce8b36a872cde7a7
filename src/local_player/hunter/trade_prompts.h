#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// A trade between two hunters, from the answer to the request until its dialog closes.
class TradePrompts : public virtual ViewTopic
{
public:
    Task<> RunConfirmTradeDialog(int traderIdx, int tradeeIdx, bool eventCardTrade) override;
    Task<> CancelTradeDialog(int traderIdx, int tradeeIdx) override;

    Task<> RunTradeDialog(int traderIdx, int tradeeIdx, int currentProposer, bool eventCardTrade,
                          std::optional<Trade> currentTrade) override;
    void OpenWaitTradeDialog(int traderIdx, int tradeeIdx, bool eventCardTrade,
                             std::optional<Trade> currentTrade) override;
    Task<> CloseWaitTradeDialog() override;
    void StartWaitingForOtherPlayerTrade(int trader1Idx, int trader2Idx) override;
    void StopWaitingForOtherPlayerTrade(int trader1Idx, int trader2Idx) override;

    Task<> RunOldTradeDialog(int proposerIdx, int traderIdx, int tradeeIdx, bool eventCardTrade,
                             std::optional<Trade> currentTrade) override;
    Task<> RunOldTradeReviewDialog(int reviewerIdx, int traderIdx, int tradeeIdx, Trade currentTrade) override;
};

/// The viewed hunter asks for a trade: with whom, and of which cards.
Task<> TradeButton(PlayerContext& context);
}
