#pragma once

#include "engine/animation/animator.h"
#include "engine/objects/component.h"
#include "state/turn.h"

namespace Crovask::Gameplay
{
using namespace Core;

/// The clock: the phase, the day of the week and Morvane's despair. The map lights itself for the phase.
class GameStateVisuals : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// Its "ChangePhase" lasts as long as the wheel turns, and calls `UpdateClockSprite` on the way.
    CROVASK_REQUIRED(Crovask::Engine::Animator*, clockAnimator)
    /// Its "ChangeDay" calls `UpdateDayText` on the way.
    CROVASK_REQUIRED(Crovask::Engine::Animator*, dayAnimator)

    /// The phase whose emblem shows, by its number.
    CROVASK_PROPERTY(int, phase, 1)
    CROVASK_PROPERTY(QString, phaseText)
    CROVASK_PROPERTY(QString, dayText)
    CROVASK_PROPERTY(double, wheelAngle)
    CROVASK_PROPERTY(int, despair)
    CROVASK_PROPERTY(int, maximumDespair)
    CROVASK_PROPERTY(bool, manualPhaseShown)

public:
    static constexpr double CLOCK_ROTATION_VALUE = 90;

    using Component::Component;

    /// Shows the scene's game as it stands.
    void Init();

    /// Each ends with its animation, or when a later call takes that over.
    Task<> ChangePhase(TimePhase newPhase);
    Task<> ChangeDay();

    /// The note on the clock. It stays away during a change of phase and a combat.
    Q_INVOKABLE void ShowManualPhaseText() { _manualPhaseShown = _canSelectManualPhase && !_inCombat; }
    Q_INVOKABLE void HideManualPhaseText() { _manualPhaseShown = false; }

    Q_INVOKABLE void UpdateClockSprite();
    Q_INVOKABLE void UpdateDayText();

protected:
    void OnEnabled() override;

private:
    Task<> TurnClock();
    void HandleDayChange(int newDay) { _currentDayKey = Turn::ShortDayNameKey(newDay); }
    Task<> HandleDespairChange(int despair);
    void OnCombatStart();

    Engine::Injected<ILocalisationService> _localisation;
    TimePhase _currentPhase = TimePhase::Dawn;
    std::string _currentDayKey = Turn::ShortDayNameKey(1);
    bool _canSelectManualPhase = false;
    bool _inCombat = false;
};
}
