/*
 * Turns a hunter's state into condition names and shows them in turn on the badge of a piece.
 * WatchHunterConditions ties one callback to the events that may change them. The badge then
 * recomputes its list and, if it differs, starts a new ShiftStates loop, whose arrangement number
 * tells an older loop to stop.
 */
#include "game_screen/hud/character/hunter_conditions.h"

#include "game_screen/events/scene_game.h"
#include "runtime/scheduler.h"
#include "state/events/hunter_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
QStringList ConditionsOf(const Player& player)
{
    QStringList conditions;
    if (player.IsMorvane())
        return conditions;

    if (player.IsImpairedByBats())
        conditions += "bats";
    if (player.IsWeakened())
        conditions += "bitten";
    if (player.IsDefeated())
        conditions += "defeated";
    if (player.IsDelayed())
        conditions += "delayed";
    return conditions;
}

void WatchHunterConditions(Subscriptions& subscriptions, const std::function<void(const Player&)>& changed)
{
    for (Event<Player&>* event :
         {&HunterEvents::BiteCountChanged, &HunterEvents::HunterRevive, &HunterEvents::HunterDelayed,
          &HunterEvents::HunterUndelayed, &HunterEvents::HunterImpairedByBats, &HunterEvents::HunterUnimpairedByBats,
          &HunterEvents::RequestHunterStateUIUpdate, &PlayerEvents::PlayerDeath})
        subscriptions += event->Subscribe(changed);
}

void CharacterMapUI::Init(const Player& player)
{
    _seat = player.Seat;
    OnHunterStateChanged(player);
}

void CharacterMapUI::OnCreated()
{
    WatchHunterConditions(_whileAlive, [this](const Player& player) { OnHunterStateChanged(player); });
    if (SceneGame::IsMounted() && _seat != NoSeat)
        Init(SceneGame::State().PlayerAt(_seat));
}

void CharacterMapUI::OnHunterStateChanged(const Player& player)
{
    if (player.Seat != _seat)
        return;

    QStringList now = ConditionsOf(player);
    now.removeOne("defeated");

    // Keeps the conditions already shown in their order and adds new ones at the end: with bitten,
    // bats shown and bats, delayed now in force, the list becomes bitten, bats, delayed, and then
    // bats, delayed.
    QStringList shown = activeStates() + now;
    shown.removeDuplicates();
    shown.removeIf([&](const QString& condition) { return !now.contains(condition); });
    // An event that changes nothing must not restart the turns from the first badge.
    if (shown == activeStates())
        return;

    _currentDisplayedStateIndex = 0;
    _activeStates = shown;
    Run([this] { return ShiftStates(++_arrangement); });
}

Task<> CharacterMapUI::ShiftStates(int arrangement)
{
    // No fade precedes the first badge, so by default it waits 1.5 seconds and each later one 2.5.
    for (double fading = 0; _activeStates->size() > 1; fading = stateTransitionDuration())
    {
        co_await Delay(Seconds(fading + stateDisplayDuration()));
        // Checked before the list is used again: a later change may have emptied it, and the
        // remainder would then divide by zero.
        if (arrangement != _arrangement)
            break;
        _currentDisplayedStateIndex = (currentDisplayedStateIndex() + 1) % static_cast<int>(_activeStates->size());
    }
}
}
