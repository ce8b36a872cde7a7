/*
 * Holds what event cards have set going until a later step asks for it. Cards are listed twice
 * over: `_trackedInPlay` is what lies on show and may hold a card more than once, while `_inPlay`
 * is what is active, one entry per card with its owner's seat. Triggers walk the active cards
 * only. The consuming methods hand a value over and empty its place in one step, so a second call
 * finds nothing until it is set again.
 */
#include "cards/in_play/event_state.h"

#include "cards/card_events.h"
#include "state/game_state.h"
#include "state/hideout.h"
#include "state/sequences.h"

#include <algorithm>
#include <utility>

namespace Crovask::Core::Cards
{
namespace
{
void HashSeats(Hasher& hasher, const std::vector<Player*>& players)
{
    // The marker keeps neighbouring lists apart. With seat 1 in the first list and nothing in the
    // second the hash takes 1, `NoSeat`; the other way round it takes `NoSeat`, 1.
    if (players.empty())
        hasher.Add(NoSeat);
    for (const Player* player : players)
        hasher.Add(player->Seat);
}
}

void EventState::AddTrackedInPlayCard(CardRef card)
{
    _trackedInPlay.push_back(card);
    // Raised after the change, so listeners receive the new list.
    TrackedInPlayCardsChanged.Raise(TrackedInPlayCards());
}

void EventState::RemoveTrackedInPlayCard(CardRef card)
{
    // Takes out one entry only: a card that was added twice is still listed once afterwards.
    RemoveFirst(_trackedInPlay, card);
    TrackedInPlayCardsChanged.Raise(TrackedInPlayCards());
    if (card.Is<EventCardRef>())
        CardEvents::OnInPlayCardRemoved(card.GetCard(_state));
}

bool EventState::TrackedInPlayCardsContainsCardData(const EventCardData& data) const
{
    return std::ranges::any_of(_trackedInPlay, [&](CardRef card) { return card.GetCard(_state).BaseData() == &data; });
}

std::vector<const ICard*> EventState::TrackedInPlayCards() const
{
    return Select(_trackedInPlay, [this](CardRef card) { return &card.GetCard(std::as_const(_state)); });
}

void EventState::RemoveTracker(const CardInPlayTracker& tracker)
{
    // Compared by address, as two trackers may follow the same card. Erasing the entry can free
    // the tracker, so a caller that goes on using it must hold its own pointer.
    std::erase_if(_trackers, [&](const auto& held) { return held.get() == &tracker; });
}

void EventState::AddInPlayCard(EventCardRef card, int playerIdx)
{
    if (!_inPlay.Contains(card.ID))
        _inPlay.Add(card.ID, playerIdx);
}

void EventState::RemoveInPlayCard(EventCardRef card)
{
    _inPlay.Remove(card.ID);
}

bool EventState::InPlayCardsContainsCard(EventCardRef card) const
{
    return _inPlay.Contains(card.ID);
}

bool EventState::InPlayCardsContainsCard(std::string_view dataName) const
{
    for (const auto& [id, owner] : _inPlay)
        if (EventCardRef(id).Data(_state).Name == dataName)
            return true;
    return false;
}

Task<> EventState::TriggerEventCardInPlayEffect(EventPlayTriggers triggers, GameState& state,
                                                GameController& controller)
{
    // A copy of the keys, because a card's effect may add or remove active cards while it is
    // awaited. Cards added meanwhile are left out of this round.
    const std::vector<int> active = _inPlay.Keys();
    for (const int id : active)
    {
        const EventCardRef card(id);
        // Looked up again just before its turn: a card that an earlier effect removed gives null
        // and is skipped.
        if (const int* owner = _inPlay.Find(id))
            co_await card.Data(state).Resolve(triggers, {*owner}, card, state, controller);
    }
}

bool EventState::PendingBittenContainsPlayer(const Player& player) const
{
    return Contains(_pendingBittenPlayers, &player);
}

bool EventState::PendingFatalDamageContainsPlayer(const Player& player) const
{
    return Contains(_pendingFatalDamagePlayers, &player);
}

std::vector<Player*> EventState::ConsumePendingBittenPlayers()
{
    return std::exchange(_pendingBittenPlayers, {});
}

std::vector<Player*> EventState::ConsumePendingFatalDamagePlayers()
{
    return std::exchange(_pendingFatalDamagePlayers, {});
}

std::optional<EncounterCardRef> EventState::ConsumeEncounterCardToReturn()
{
    return std::exchange(_encounterCardToReturn, std::nullopt);
}

HideoutPtr EventState::ConsumeHideoutBeingSearched()
{
    return std::exchange(_hideoutBeingSearched, nullptr);
}

int EventState::ConsumeMorvaneExtraDamage()
{
    // With 2 stored, the first call returns 2 and the next returns 0.
    return std::exchange(_morvaneExtraDamage, 0);
}

void EventState::CalculateHash(Hasher& hasher) const
{
    if (_inPlay.IsEmpty())
        hasher.Add(NullCardID);
    for (const auto& [id, owner] : _inPlay)
    {
        EventCardRef(id).GetCard(_state).CalculateHash(hasher);
        hasher.Add(owner);
    }

    if (_trackedInPlay.empty())
        hasher.Add(NullCardID);
    for (const CardRef card : _trackedInPlay)
        card.GetCard(_state).CalculateHash(hasher);

    HashSeats(hasher, _pendingBittenPlayers);
    HashSeats(hasher, _pendingFatalDamagePlayers);
    HashSeats(hasher, _eventEffectTargetPlayers);
    HashCardOrNull(hasher, _encounterCardToReturn, _state);
    HashCardOrNull(hasher, LastRailTicketSelected, _state);
    if (_hideoutBeingSearched)
        _hideoutBeingSearched->CalculateHash(hasher);
    hasher.Add({_morvaneExtraDamage, LastRailTicketTypeUsedWasWhite, FalseTip, FalseTipPrevented, SensationalistPress,
                CharteredCarriage, KeepCardInHand});
}
}
