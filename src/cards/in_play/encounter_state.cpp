/*
 * Decides whether an encounter is discarded, by a one-off flag or by items played against it
 * beforehand, and afterwards reports to those items. Entries gather in `_itemCardsInPlay`,
 * `EncounterShouldBeDiscarded` only asks, and `PostEncounter` settles the outcome. The flags must
 * survive until the last report, because `IsMatched` reads them.
 */
#include "cards/in_play/encounter_state.h"

#include "cards/piles/card_collection.h"
#include "state/hideout.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
bool EncounterState::ItemInPlay::Defeats(const EncounterCardData& data) const
{
    return Contains(Encounters, &data);
}

void EncounterState::DiscardNextEncounterIfDataMatches(ItemCardRef source,
                                                       std::vector<const EncounterCardData*> encounterCards,
                                                       PostEncounterAction action)
{
    _itemCardsInPlay.push_back({&_itemCards.Index.Get(source.ID), std::move(encounterCards), std::move(action)});
}

bool EncounterState::EncounterShouldBeDiscarded(const EncounterCardData& data) const
{
    return _discardNextEncounter ||
           std::ranges::any_of(_itemCardsInPlay, [&](const ItemInPlay& entry) { return entry.Defeats(data); });
}

Task<> EncounterState::PostEncounter(const EncounterCardData& data, bool wasAmbush)
{
    // The size is read anew in each round, so entries that an action appends are visited in the
    // same pass.
    for (std::size_t i = 0; i < _itemCardsInPlay.size(); ++i)
    {
        // A copy: the list may change while the action waits.
        if (const PostEncounterAction action = _itemCardsInPlay[i].Action)
            co_await action(IsMatched(i, data), wasAmbush);
    }
    // Erased only after the loop, so that positions do not shift under it. An item that is not
    // among the discards stays in play for a later encounter.
    std::erase_if(_itemCardsInPlay,
                  [this](const ItemInPlay& entry) { return _itemCards.Discard.Contains(ItemCardRef(*entry.Item)); });
    Clear();
}

bool EncounterState::IsMatched(std::size_t position, const EncounterCardData& data) const
{
    const ItemInPlay& entry = _itemCardsInPlay[position];
    if (NextEncounterCancelled || _discardNextEncounter || !entry.Defeats(data))
        return false;
    // Copies share their base data. With copies at positions 0 and 2 the search stops at 0, so
    // position 2 gets false.
    const auto firstCopy = std::ranges::find(_itemCardsInPlay, entry.Item->BaseData(),
                                             [](const ItemInPlay& other) { return other.Item->BaseData(); });
    return &*firstCopy == &entry;
}

void EncounterState::Clear()
{
    _discardNextEncounter = false;
    NextEncounterCancelled = false;
    EncounterIsRunning = false;
}

void EncounterState::CalculateHash(Hasher& hasher) const
{
    // An empty list still adds a value to the hash.
    if (_itemCardsInPlay.empty())
        hasher.Add(NullCardID);
    for (const ItemInPlay& entry : _itemCardsInPlay)
        hasher.Add(entry.Item->ID);
    hasher.Add({_discardNextEncounter, NextEncounterCancelled});
    if (MaturingHideout)
        MaturingHideout->CalculateHash(hasher);
}
}
