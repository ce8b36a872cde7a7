// Morvane's trail and lairs.

#include "state/game_state.h"

#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/events/morvane_events.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core
{
namespace
{
// Inclusive bounds: a save of version 12 still refunds a rumour token and 13 does not, while 14
// and 29 are the first to follow their own rules.
constexpr int LastVersionRefundingRumours = 12;
constexpr int FirstVersionReturningPowerCards = 14;
constexpr int FirstVersionSortingCombatants = 29;

// The trail is searched from its newest hideout before the lairs, and the first match wins;
// nullptr means that neither holds one.
template <class Predicate>
HideoutPtr FindHideout(const GameState& state, Predicate matches)
{
    for (const std::vector<HideoutPtr>* hideouts : {&state.LocationTrail, &state.Lairs})
    {
        if (const auto found = std::ranges::find_if(*hideouts, matches); found != hideouts->end())
            return *found;
    }
    return nullptr;
}

bool HoldsHide(const Hideout& hideout, const GameState& state)
{
    const PowerCard* power = hideout.GetPowerCard();
    return power && power->IsOrContainsHide(state);
}

/// What clearing does to a trail position and to a lair alike.
void TurnFaceDown(const Hideout& hideout, int saveVersion, GameState& state)
{
    hideout.LocationCardRef.GetCard(state).Hide();
    if (hideout.HasRumourToken && saveVersion <= LastVersionRefundingRumours)
        ++state.RumourTokenPoolCount;
}

void ReturnToDeck(PowerCard& power, GameState& state)
{
    // A power tied to a location that has a power card of its own sends two cards back, the
    // location's ahead of this one.
    if (power.AssociatedLocation && power.AssociatedLocation->GetPowerCard(state))
        state.LocationCards.Deck.AddToBack(PowerCardRef(power.AssociatedLocation->ID));
    power.Reset(state);
    state.LocationCards.Deck.AddToBack(PowerCardRef(power.ID));
}
}

// Puts the hideout at the front, index 0, and returns the one pushed off the far end, or nullptr
// when there was room. The returned hideout's encounter and power cards are not touched here, so
// they are left to the caller.
Task<HideoutPtr> GameState::AddHideoutToTrail(HideoutPtr hideout, GameController& controller)
{
    hideout->SetGameState(*this);
    // A lair can move back onto the trail; taking it out of Lairs first keeps it from standing in
    // both lists.
    if (RemoveFirst(Lairs, hideout))
        MorvaneEvents::OnMorvaneLairCleared();
    LocationTrail.insert(LocationTrail.begin(), hideout);
    controller.UIDelegate().UpdateTrail();
    co_await OnHideoutAddedToTrail.Raise(_isSetupPhase, *hideout);

    const LocationData* location = hideout->LocationData();
    // A power card may have no location, hence the null test; such a hideout still pays out at
    // full despair if it holds Hide.
    if (Despair == GameConfig::MAX_DESPAIR && ((location && location->IsLand()) || HoldsHide(*hideout, *this)))
        ChangeInfluence(GameConfig::CROVASK_ABILITY_INFLUENCE);

    // The allies see the oldest hideout before it leaves.
    if (std::ssize(LocationTrail) >= GameConfig::MAX_MORVANE_TRAIL_COUNT)
        co_await TriggerAllyCondition(EventPlayTriggers::SixthTrailSpace, controller);
    // Counted afresh, since the trail may have changed during the await. A trail exactly at the
    // maximum has prompted the allies but loses nothing.
    if (std::ssize(LocationTrail) <= GameConfig::MAX_MORVANE_TRAIL_COUNT)
        co_return nullptr;

    HideoutPtr oldest = LocationTrail.back();
    RemoveHideoutFromTrail(oldest);
    controller.UIDelegate().UpdateTrail();
    co_return oldest;
}

void GameState::RemoveHideoutFromTrail(HideoutPtr hideout)
{
    if (hideout->MorvaneCombatCard)
    {
        // The deck takes the card before the hideout lets go of it, because the card is read
        // through the hideout.
        MorvaneCombatCards.Deck.AddToFront(*hideout->MorvaneCombatCard);
        hideout->RemoveMorvaneCombatCard();
    }
    RemoveFirst(LocationTrail, hideout);
}

void GameState::RemoveSpacesFromTrail(int saveVersion, const std::vector<int>& spaces)
{
    // Each removal renumbers the trail, so all the spaces are looked up first.
    std::vector<HideoutPtr> doomed;
    for (const int space : spaces)
    {
        // Spaces count from 1. With a trail of A, B, C, the list {3, 1, 3, 9} dooms C and A once
        // each: the second 3 is a duplicate and 9 is out of range.
        if (space >= 1 && space <= std::ssize(LocationTrail) && !Contains(doomed, LocationTrail[space - 1]))
            doomed.push_back(LocationTrail[space - 1]);
    }

    for (const HideoutPtr& hideout : doomed)
    {
        TurnFaceDown(*hideout, saveVersion, *this);
        if (PowerCard* power = hideout->GetPowerCard(); power && saveVersion >= FirstVersionReturningPowerCards)
            ReturnToDeck(*power, *this);
        RemoveHideoutFromTrail(hideout);
        EncounterCards.DiscardAddRange(hideout->EncounterCards);
    }
    ForceUpdateMorvanePathfinderTrail();
}

// Returns false and changes nothing if the hideout is not among the lairs.
bool GameState::DiscardLair(HideoutPtr lair, int saveVersion)
{
    if (!Contains(Lairs, lair))
        return false;

    TurnFaceDown(*lair, saveVersion, *this);
    for (const EncounterCardRef encounter : lair->EncounterCards)
        encounter.GetCard(*this).Reset();
    EncounterCards.DiscardAddRange(lair->EncounterCards);
    RemoveFirst(Lairs, lair);
    return true;
}

HideoutPtr GameState::TryGetHideout(int locationCardId) const
{
    return FindHideout(*this, [=](const HideoutPtr& hideout) { return hideout->LocationCardRef.ID == locationCardId; });
}

// Compares addresses, so a null location finds the first hideout that has none.
HideoutPtr GameState::TryGetHideout(const LocationData* location) const
{
    return FindHideout(*this, [=](const HideoutPtr& hideout) { return hideout->LocationData() == location; });
}

HideoutPtr GameState::TryGetHideSpace(const HideoutPtr& hideout) const
{
    if (!Config.AdvancedRules.HasPowerCard(AdvancedRules::PowerCards::Hide))
        return nullptr;

    // Walks from the hideout towards the newest and stops at the first one with a location. From
    // newest to oldest, Hide, another power, city gives Hide for the city; Hide, city B, city A
    // gives nothing for A.
    for (int newer = IndexOf(LocationTrail, hideout) - 1; newer >= 0; --newer)
    {
        const HideoutPtr& next = LocationTrail[newer];
        if (!next->IsPowerCardWithoutLocation())
            break;
        if (HoldsHide(*next, *this))
            return next;
    }
    return nullptr;
}

bool GameState::LocationIsOnTrailAndHasEncounter(const LocationData* location) const
{
    const HideoutPtr hideout = TryGetHideout(location);
    if (!hideout)
        return false;

    const HideoutPtr hide = TryGetHideSpace(hideout);
    return hideout->HasEncounterCard() || (hide && hide->HasEncounterCard());
}

void GameState::ForceUpdateMorvanePathfinderTrail()
{
    // The padding pushes the nodes that have left the trail out of the piece's memory.
    const std::size_t padded = std::max<std::size_t>(LocationTrail.size(), GameConfig::MAX_MORVANE_TRAIL_COUNT);
    NodeList nodes;
    nodes.reserve(padded);
    for (const HideoutPtr& hideout : LocationTrail)
        nodes.push_back(Pathfinding.GetNodeFromMetaData(hideout->LocationData()));
    nodes.resize(padded, Pathfinding.GetNodeFromMetaData(nullptr));
    MorvanePlayer().PathFinder.SetWholeTrail(nodes);
}

Seats GameState::GetHunterIndexesAtLocation(const LocationData* location) const
{
    Seats seats;
    for (const Player& hunter : Hunters())
    {
        if (hunter.Location && hunter.Location->MetaData == location)
            seats.push_back(hunter.Seat);
    }
    return seats;
}

Seats GameState::GetHunterIndexesAtHideout(const Hideout& hideout) const
{
    return GetHunterIndexesAtLocation(hideout.LocationData());
}

Seats GameState::GetHunterIndexesAtHideoutWithActivePlayerFirst(const Hideout& hideout, int playerIdx) const
{
    Seats seats = GetHunterIndexesAtHideout(hideout);
    // Swaps and does not rotate: seats 1, 2, 3 with player 3 active become 3, 2, 1.
    if (const int active = IndexOf(seats, playerIdx); active > 0)
        std::swap(seats.front(), seats[active]);
    return seats;
}

bool GameState::AreAnyHuntersAtLocation(const LocationData* location) const
{
    return !GetHunterIndexesAtLocation(location).empty();
}

// Keeps a pointer, so the player must outlive his place in the list. Saves below version 29 keep
// the order of joining.
void GameState::AddPlayerToCombatState(Player& player, int saveVersion)
{
    CombatState.PlayersInCombat.push_back(&player);
    if (saveVersion >= FirstVersionSortingCombatants)
        std::ranges::sort(CombatState.PlayersInCombat, {}, &Player::Seat);
}
}
