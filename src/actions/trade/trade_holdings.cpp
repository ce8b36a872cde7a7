/*
 * Fills, archives and checks the six lists of card IDs that say who holds what after a trade. The
 * actions that inherit them choose which kinds to note; a kind that is not noted stays absent and
 * passes the checks as a list without IDs.
 */
#include "actions/trade/trade_holdings.h"

#include "actions/shared/checks.h"
#include "controller/trade/trade.h"
#include "runtime/archive.h"

namespace Crovask::Core::GameActions
{
// Leaves the item and ticket lists as they are, so they stay absent unless the other method is
// called too.
void TradeHoldings::NoteEventHoldings(const Trade& trade)
{
    TraderOwnedEventCardIDs = CardIdsOf(trade.TraderOwnedEventCards);
    TradeeOwnedEventCardIDs = CardIdsOf(trade.TradeeOwnedEventCards);
}

void TradeHoldings::NoteItemAndTicketHoldings(const Trade& trade)
{
    TraderOwnedItemCardIDs = CardIdsOf(trade.TraderOwnedItemCards);
    TraderOwnedRailTicketIDs = CardIdsOf(trade.TraderOwnedRailTickets);
    TradeeOwnedItemCardIDs = CardIdsOf(trade.TradeeOwnedItemCards);
    TradeeOwnedRailTicketIDs = CardIdsOf(trade.TradeeOwnedRailTickets);
}

// The names given here are shared by the archived form of each action that inherits these lists.
void TradeHoldings::DescribeHoldings(Archive& archive)
{
    archive.Member("TraderOwnedItemCardIDs", TraderOwnedItemCardIDs);
    archive.Member("TraderOwnedEventCardIDs", TraderOwnedEventCardIDs);
    archive.Member("TraderOwnedRailTicketIDs", TraderOwnedRailTicketIDs);
    archive.Member("TradeeOwnedItemCardIDs", TradeeOwnedItemCardIDs);
    archive.Member("TradeeOwnedEventCardIDs", TradeeOwnedEventCardIDs);
    archive.Member("TradeeOwnedRailTicketIDs", TradeeOwnedRailTicketIDs);
}

// Each list is checked against its own kind of card, and null references are let through.
void TradeHoldings::ValidateHoldings(const GameState& state) const
{
    RequireCardsOrNull<ItemCardRef>(IdsIn(TraderOwnedItemCardIDs), state);
    RequireCardsOrNull<EventCardRef>(IdsIn(TraderOwnedEventCardIDs), state);
    RequireCardsOrNull<RailTicketRef>(IdsIn(TraderOwnedRailTicketIDs), state);
    RequireCardsOrNull<ItemCardRef>(IdsIn(TradeeOwnedItemCardIDs), state);
    RequireCardsOrNull<EventCardRef>(IdsIn(TradeeOwnedEventCardIDs), state);
    RequireCardsOrNull<RailTicketRef>(IdsIn(TradeeOwnedRailTicketIDs), state);
}
}
