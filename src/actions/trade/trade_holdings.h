#pragma once

#include "state/fwd.h"

#include <optional>
#include <vector>

namespace Crovask::Core
{
class HunterHand;
struct Trade;
}

namespace Crovask::Core::GameActions
{

/// Card IDs in a trade's log entries. A list that does not apply is absent, and saved as null rather than as empty.
using TradedIds = std::optional<std::vector<int>>;

/// The IDs of a list, none for an absent one.
inline std::vector<int> IdsIn(const TradedIds& list)
{
    return list.value_or(std::vector<int>());
}

/// What each side holds once the trade is done.
struct TradeHoldings
{
    TradedIds TraderOwnedItemCardIDs;
    TradedIds TraderOwnedEventCardIDs;
    TradedIds TraderOwnedRailTicketIDs;
    TradedIds TradeeOwnedItemCardIDs;
    TradedIds TradeeOwnedEventCardIDs;
    TradedIds TradeeOwnedRailTicketIDs;

protected:
    void NoteEventHoldings(const Trade& trade);
    void NoteItemAndTicketHoldings(const Trade& trade);
    void DescribeHoldings(Archive& archive);
    void ValidateHoldings(const GameState& state) const;
};

}
