/*
 * Reads the held objects as cards, to list their references or to sort the row. Sorting compares
 * the rank of the kind first and the localised name second. It runs only after additions without a
 * chosen slot, so an order made by the player lasts until then.
 */
#include "dialogs/drag/draggable_card_area.h"

#include "dialogs/cards/card_list.h"
#include "state/players/player.h"

#include <algorithm>

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
const DraggableCard& AsCard(const DraggableObject* object)
{
    // The cast is to a reference, so an object that is no card throws here.
    return dynamic_cast<const DraggableCard&>(*object);
}

/// The place of the card's kind in a sorted row, and of a ticket among the tickets.
std::pair<int, int> RankOf(const DraggableCard& card)
{
    switch (FamilyOf(card.CardRef().Kind()))
    {
    case CardKind::Item: return {0, 0};
    case CardKind::Encounter: return {1, 0};
    case CardKind::Event: return {2, 0};
    // Tickets with sums 5 and 9 rank as {3, 5} and {3, 9}, so the smaller comes first, and both
    // follow every event at {2, 0}.
    case CardKind::RailTicket: return {3, static_cast<const RailTicket&>(card.Card()).Data().Sum()};
    default: return {4, 0};
    }
}
}

CardRefs DraggableCardArea::GetCardState() const
{
    CardRefs cards;
    for (const DraggableObject* object : HeldObjects())
        cards.push_back(AsCard(object).CardRef());
    return cards;
}

void DraggableCardArea::SortObjects(Objects& objects) const
{
    // Unsorted, a new card stays at the end, where it was inserted.
    if (!sortAlphabetically())
        return;
    std::ranges::sort(objects, [this](const DraggableObject* firstObject, const DraggableObject* secondObject) {
        const DraggableCard& first = AsCard(firstObject);
        const DraggableCard& second = AsCard(secondObject);
        if (RankOf(first) != RankOf(second))
            return RankOf(first) < RankOf(second);
        return ComesBeforeByName(first.Card(), second.Card(), *_localisation);
    });
}

void DraggableHandArea::SetAreaOwner(const Player& owner)
{
    _areaOwner = &owner;
    _seat = owner.Seat;
}
}
