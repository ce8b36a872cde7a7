/*
 * Counts one hunter's held item cards, event cards and rail tickets whenever the content changes,
 * and adds or withdraws a warning for each kind. Title and warnings name the owner, so he must be
 * set before a text is built.
 */
#include "dialogs/trade/draggable_trade_area.h"

#include "state/players/player.h"

namespace Crovask::Gameplay
{
using namespace Core;

void DraggableTradeArea::SetAreaOwner(const Player& owner)
{
    // The base class goes first, since the title below is built from `AreaOwner()`.
    DraggableHandArea::SetAreaOwner(owner);
    _ownerText = _localisation->GetText("trade_player_hand", {OwnerName()});
}

void DraggableTradeArea::Clear()
{
    DraggableHandArea::Clear();
    _warningIcon->Clear();
}

void DraggableTradeArea::OnContentChanged()
{
    if (!AreaOwner())
        return;
    const HunterCharacterSheetData& limits = AreaOwner()->HunterCharacterSheetData();
    WarnIfOver(Held<ItemCardRef>().size(), limits.MaxItemCardHand, "card_library_item_cards");
    WarnIfOver(Held<EventCardRef>().size(), limits.MaxEventCardHand, "card_library_event_cards");
    WarnIfOver(Held<RailTicketRef>().size(), GameConfig::MAX_RAILTICKET_COUNT, "cards_rail_tickets");
}

void DraggableTradeArea::WarnIfOver(size_t held, int limit, const std::string& kindKey)
{
    // The text is built even for a hand within its limit, because it is what identifies the
    // earlier warning to remove.
    const std::string warning = _localisation->GetText(
        "ui_trade_overflow_warning", {OwnerName(), {"{card}", _localisation->GetText(kindKey)}, {"{n}", limit}});
    // A full hand is no excess: 4 held against a limit of 4 gives no warning, 5 does.
    // `cmp_greater` compares the unsigned count and the signed limit by value.
    if (std::cmp_greater(held, limit))
        _warningIcon->AddWarning(warning);
    else
        _warningIcon->RemoveWarning(warning);
}

LocaleParam DraggableTradeArea::OwnerName() const
{
    return {"{player}", AreaOwner()->CharacterSheetData().GetLocalisedName(*_localisation)};
}
}
