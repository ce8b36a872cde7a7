#pragma once

#include "cards/card_ref.h"
#include "runtime/event.h"
#include "runtime/slot_map.h"
#include "runtime/task.h"
#include "state/murmur3.h"

namespace Crovask::Core::Cards
{
/// What event and ally cards leave behind between rule steps. Nothing here is reset by the clock: each value is
/// emptied by the step that consumes it.
class EventState
{
public:
    /// Raised with all cards that lie in play, after every change.
    static inline Event<const std::vector<const ICard*>&> TrackedInPlayCardsChanged;

    /// The ticket that a hunter has just used or discarded.
    std::optional<RailTicketRef> LastRailTicketSelected;
    bool LastRailTicketTypeUsedWasWhite = false;
    bool FalseTip = false;
    bool FalseTipPrevented = false;
    bool SensationalistPress = false;
    bool CharteredCarriage = false;
    /// The event card being played stays in its player's hand.
    bool KeepCardInHand = false;

    explicit EventState(GameState& state) : _state(state) {}
    EventState(const EventState&) = delete;
    EventState& operator=(const EventState&) = delete;

    // Cards shown as lying in play: tracked events, allies and Morvane's face-up encounters.
    void AddTrackedInPlayCard(CardRef card);
    void RemoveTrackedInPlayCard(CardRef card);
    bool TrackedInPlayCardsContainsCardData(const EventCardData& data) const;
    std::vector<const ICard*> TrackedInPlayCards() const;

    // The trackers at work. A card that is played again while it is still in play has two, each running its course.
    void AddTracker(std::shared_ptr<CardInPlayTracker> tracker) { _trackers.push_back(std::move(tracker)); }
    void RemoveTracker(const CardInPlayTracker& tracker);

    // Event cards that are active in the current phase. A card that is active already keeps its owner.
    void AddInPlayCard(EventCardRef card, int playerIdx);
    void RemoveInPlayCard(EventCardRef card);
    bool InPlayCardsContainsCard(EventCardRef card) const;
    bool InPlayCardsContainsCard(std::string_view dataName) const;

    /// Resolves, for its owner, each card that is active now and still is when its turn comes.
    Task<> TriggerEventCardInPlayEffect(EventPlayTriggers triggers, GameState& state, GameController& controller);

    // Players whom an event card may still save.
    void AddPendingBittenPlayer(Player& player) { _pendingBittenPlayers.push_back(&player); }
    void AddPendingFatalDamagePlayer(Player& player) { _pendingFatalDamagePlayers.push_back(&player); }
    bool PendingBittenContainsPlayer(const Player& player) const;
    bool PendingFatalDamageContainsPlayer(const Player& player) const;
    std::vector<Player*> ConsumePendingBittenPlayers();
    std::vector<Player*> ConsumePendingFatalDamagePlayers();

    // The hunters whose move or search opened the current event card window.
    void AddEventEffectTargetPlayer(Player& player) { _eventEffectTargetPlayers.push_back(&player); }
    std::vector<Player*> GetEventEffectTargetPlayers() const { return _eventEffectTargetPlayers; }
    void ClearEventEffectTargetPlayers() { _eventEffectTargetPlayers.clear(); }

    // What a search has just turned up, and where: an event may hand it back to Morvane.
    void SetEncounterCardToReturn(EncounterCardRef card) { _encounterCardToReturn = card; }
    std::optional<EncounterCardRef> ConsumeEncounterCardToReturn();
    void ClearEncounterCardToReturn() { _encounterCardToReturn.reset(); }
    void SetHideoutBeingSearched(HideoutPtr hideout) { _hideoutBeingSearched = std::move(hideout); }
    HideoutPtr ConsumeHideoutBeingSearched();
    void ClearHideoutBeingSearched() { _hideoutBeingSearched.reset(); }

    // Extra damage that Morvane takes at his next sea move.
    void SetMorvaneExtraDamage(int damage) { _morvaneExtraDamage = damage; }
    int ConsumeMorvaneExtraDamage();

    void CalculateHash(Hasher& hasher) const;

private:
    GameState& _state;
    /// From event card ID to the owner's seat.
    SlotMap<int, int> _inPlay;
    CardRefs _trackedInPlay;
    std::vector<std::shared_ptr<CardInPlayTracker>> _trackers;
    std::vector<Player*> _pendingBittenPlayers;
    std::vector<Player*> _pendingFatalDamagePlayers;
    std::vector<Player*> _eventEffectTargetPlayers;
    std::optional<EncounterCardRef> _encounterCardToReturn;
    HideoutPtr _hideoutBeingSearched;
    int _morvaneExtraDamage = 0;
};
}
