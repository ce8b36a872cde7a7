#pragma once

#include "cards/card_ref.h"
#include "runtime/task.h"
#include "state/murmur3.h"

#include <functional>

namespace Crovask::Core::Cards
{
/// What the resolution of an encounter needs to know beyond the card itself.
class EncounterState
{
public:
    /// Tells an item played beforehand whether it was the one that defeated the encounter. May be empty.
    using PostEncounterAction = std::function<Task<>(bool matched, bool wasAmbush)>;

    bool NextEncounterCancelled = false;
    bool EncounterIsRunning = false;
    Player* HunterBeingAmbushed = nullptr;
    /// The trail position whose encounters are maturing.
    HideoutPtr MaturingHideout;
    /// The seats that Morvane last chose to resolve an effect against, `NoSeat` where he chose nobody.
    Seats ResolvedEffectAgainstHunters;

    explicit EncounterState(const ItemCardCollection& itemCards) : _itemCards(itemCards) {}
    EncounterState(const EncounterState&) = delete;
    EncounterState& operator=(const EncounterState&) = delete;

    /// Puts an item in play against the listed encounters, until it is discarded or `ClearPlayedItemCards`.
    void DiscardNextEncounterIfDataMatches(ItemCardRef source, std::vector<const EncounterCardData*> encounterCards,
                                           PostEncounterAction action);
    void DiscardNextEncounter() { _discardNextEncounter = true; }
    bool EncounterShouldBeDiscarded(const EncounterCardData& data) const;

    /// Tells each item in play how it fared, forgets those that were used up, and clears the flags. Of two copies of
    /// an item only the earlier one matches.
    Task<> PostEncounter(const EncounterCardData& data, bool wasAmbush);

    /// Resets the three flags and nothing else.
    void Clear();
    void ClearPlayedItemCards() { _itemCardsInPlay.clear(); }

    void CalculateHash(Hasher& hasher) const;

private:
    struct ItemInPlay
    {
        const ItemCard* Item;
        std::vector<const EncounterCardData*> Encounters;
        PostEncounterAction Action;

        bool Defeats(const EncounterCardData& data) const;
    };

    bool IsMatched(std::size_t position, const EncounterCardData& data) const;

    const ItemCardCollection& _itemCards;
    std::vector<ItemInPlay> _itemCardsInPlay;
    bool _discardNextEncounter = false;
};
}
