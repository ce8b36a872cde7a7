/*
 * Gathers the cards that may change hands in a trade, from separate piles or straight from a
 * hunter's hand, as one list of general card references.
 */
#pragma once

#include "state/players/player.h"

namespace Crovask::Gameplay
{
/// A trade is of event cards, or else of items and rail tickets.
inline Core::CardRefs TradableCards(bool eventCards, const std::vector<Core::EventCardRef>& events,
                                    const std::vector<Core::ItemCardRef>& items,
                                    const std::vector<Core::RailTicketRef>& tickets)
{
    if (eventCards)
        return Core::ToCardRefs(events);

    // Items come first and tickets last: two items and one ticket give three references, the
    // ticket at index 2.
    Core::CardRefs cards = Core::ToCardRefs(items);
    cards.insert(cards.end(), tickets.begin(), tickets.end());
    return cards;
}

inline Core::CardRefs TradableCards(const Core::Player& hunter, bool eventCards)
{
    const Core::HunterHand& hand = hunter.HunterHand();
    return TradableCards(eventCards, hand.EventCards, hand.ItemCards, hand.RailTickets);
}
}
