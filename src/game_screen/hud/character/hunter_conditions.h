#pragma once

#include "engine/objects/component.h"
#include "state/fwd.h"

namespace Crovask::Gameplay
{
using namespace Core;

/// Those of "bats", "bitten", "defeated" and "delayed" that apply; none for Morvane. ConditionBadge.qml draws them.
QStringList ConditionsOf(const Player& player);

/// Calls back with each player whose conditions may have changed.
void WatchHunterConditions(Subscriptions& subscriptions, const std::function<void(const Player&)>& changed);

/// The badge on a hunter's piece. Several conditions take turns in it.
class CharacterMapUI : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CharacterMapUIBase)
    CROVASK_PROPERTY(int, seat, NoSeat)
    /// In the order in which they began.
    CROVASK_PROPERTY(QStringList, activeStates)
    CROVASK_PROPERTY(int, currentDisplayedStateIndex)
    /// In seconds: how long one is fully shown, and how long it takes to fade into the next.
    CROVASK_PROPERTY(double, stateDisplayDuration, 1.5)
    CROVASK_PROPERTY(double, stateTransitionDuration, 1)

public:
    using Component::Component;

    void Init(const Player& player);

protected:
    void OnCreated() override;

private:
    void OnHunterStateChanged(const Player& player);
    Task<> ShiftStates(int arrangement);

    /// Counts the changes of conditions, each of which starts the turns afresh.
    int _arrangement = 0;
};
}
