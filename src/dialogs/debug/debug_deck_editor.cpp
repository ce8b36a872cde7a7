/*
 * Edits a working copy of one deck and sends the difference to the game. `LoadDeck` requests the
 * deck, and the answer arrives as a broadcast that fills the two lists. Presses move entries
 * between these lists and note the net change in the pending ones, until applying hands those over
 * in one request. Whatever alters a list ends in `ShowRows`, which rebuilds what QML sees.
 */
#include "dialogs/debug/debug_deck_editor.h"

#include "cards/card_events.h"
#include "cards/piles/card_collection.h"
#include "runtime/enum.h"

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
QVariantMap RowOf(const CardData& data)
{
    const auto* event = dynamic_cast<const EventCardData*>(&data);
    return {{"name", Engine::ToQString(data.Name)},
            {"side", Engine::ToQString(event ? EnumName(event->EventType) : "")}};
}
}

template <class TCollection>
void DebugDeckEditor::Follow(Event<DebuggingEvents::Collection, const TCollection&>& broadcast)
{
    _whileEnabled += broadcast.Subscribe([this](DebuggingEvents::Collection, const TCollection& cards) {
        const auto entriesOf = [&](const auto& pile) {
            Entries entries;
            // A pile holds only references, so the definition is looked up in the collection's
            // index by the card's ID.
            for (const CardRef& card : pile)
                entries.push_back({card, cards.Index[card.ID].BaseData()});
            return entries;
        };
        _inDeck = entriesOf(cards.Deck);
        _outOfPlay = entriesOf(cards.Removed);
        ShowRows();
    });
}

void DebugDeckEditor::OnEnabled()
{
    Follow(DebuggingEvents::BroadcastCurrentGameStateEventCardCollection);
    Follow(DebuggingEvents::BroadcastCurrentGameStateItemCardCollection);
    Follow(DebuggingEvents::BroadcastCurrentGameStateRailTicketCollection);
    Follow(DebuggingEvents::BroadcastCurrentGameStateEncounterCardCollection);
    _whileEnabled += CardEvents::RequestUpdateDeckUI.Subscribe([this](CardChoiceType) { LoadDeck(); });
    // Comes after the subscriptions, because the answer is itself a broadcast.
    LoadDeck();
}

void DebugDeckEditor::LoadDeck()
{
    // Changes that were made to an older picture of the deck could name cards that have left it.
    _pendingAdditions.clear();
    _pendingRemovals.clear();
    // Must follow the clearing, as the answer ends in `ShowRows`, which works out `hasChanges`
    // from the pending lists.
    DebuggingEvents::OnRequestCurrentGameStateCardCollection(DebuggingEvents::Collection{deck()});
}

void DebugDeckEditor::OnDeckSelected(int deck)
{
    // Loading another deck would throw the pending changes away, so the switch is refused.
    if (hasChanges())
        return;
    _deck = deck;
    LoadDeck();
}

void DebugDeckEditor::OnRemovePressed(int inDeckIndex)
{
    const Entry entry = Take(_inDeck, inDeckIndex);
    // Taking out a card whose addition is still pending cancels that addition instead of noting a
    // removal. If card 7 is added and then removed, both lists are as before and it counts for
    // nothing in `hasChanges`.
    if (std::erase_if(_pendingAdditions, [&](const AddedCard& added) { return added.Card == entry.Card; }) == 0)
        _pendingRemovals.push_back(entry.Card);
    _outOfPlay.push_back(entry);
    ShowRows();
}

void DebugDeckEditor::OnAddPressed(int removedIndex, bool addToTop)
{
    const Entry entry = Take(_outOfPlay, removedIndex);
    // The mirror case: a removal that is still pending is struck out, and no addition is noted.
    if (std::erase(_pendingRemovals, entry.Card) == 0)
        _pendingAdditions.push_back({entry.Card, addToTop});
    _inDeck.insert(addToTop ? _inDeck.begin() : _inDeck.end(), entry);
    ShowRows();
}

void DebugDeckEditor::OnApplyChangesPressed()
{
    if (!hasChanges())
        return;
    DebuggingEvents::OnRequestCurrentGameStateCardCollectionUpdate(
        DebuggingEvents::Collection{deck()}, std::exchange(_pendingAdditions, {}), std::exchange(_pendingRemovals, {}));
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Dynamic);
}

DebugDeckEditor::Entry DebugDeckEditor::Take(Entries& entries, int index)
{
    // A negative index becomes a huge one in the cast, so `at` throws for it too, before the erase
    // can touch the list.
    const Entry entry = entries.at(static_cast<size_t>(index));
    entries.erase(entries.begin() + index);
    return entry;
}

void DebugDeckEditor::ShowRows()
{
    const auto rowsOf = [](const Entries& entries) {
        QVariantList rows;
        for (const Entry& entry : entries)
            rows.push_back(RowOf(*entry.Data));
        return rows;
    };
    _inDeckCards = rowsOf(_inDeck);
    _removedCards = rowsOf(_outOfPlay);
    _hasChanges = !_pendingAdditions.empty() || !_pendingRemovals.empty();
}
}
