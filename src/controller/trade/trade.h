#pragma once

#include "cards/card_ref.h"
#include "state/fwd.h"

#include <string>
#include <vector>

namespace Crovask::Core
{
/// A trade between two hunters while it is negotiated. The log carries it as lists of card IDs.
struct Trade
{
    /// Whether both would leave the same cards with each side.
    bool HasSameHoldings(const Trade& other) const;
    std::string ToString() const;

    // What each side would hold after the exchange. The lists of the kind that is not traded stay empty.
    std::vector<ItemCardRef> TraderOwnedItemCards{};
    std::vector<EventCardRef> TraderOwnedEventCards{};
    std::vector<RailTicketRef> TraderOwnedRailTickets{};
    std::vector<ItemCardRef> TradeeOwnedItemCards{};
    std::vector<EventCardRef> TradeeOwnedEventCards{};
    std::vector<RailTicketRef> TradeeOwnedRailTickets{};

    /// The hunter who asked for the trade.
    int TraderIdx = 0;
    int TradeeIdx = 0;
    int CurrentProposerIdx = 0;
    int OtherPlayerIdx = 0;
    /// Event cards are traded, as opposed to items and rail tickets.
    bool TradedEventCards = false;
    bool FirstProposalMade = false;
    /// The proposer takes the other hunter's last proposal as it stands.
    bool TradeAccepted = false;

    // Games of save version 25 and earlier say instead what each side has and what it gives.
    std::vector<CardRef> TraderOwnedCards{};
    std::vector<CardRef> TraderOfferedCards{};
    std::vector<RailTicketRef> TraderOfferedRailTickets{};
    std::vector<CardRef> TradeeOwnedCards{};
    std::vector<CardRef> TradeeOfferedCards{};
    std::vector<RailTicketRef> TradeeOfferedRailTickets{};
    int LastProposerIdx = NoSeat;
};
}
