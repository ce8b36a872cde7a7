/*
 * Keeps the clock, the day and the despair in step with the game. A new phase or day is stored
 * first, and its text appears when the running animation calls back for it. The day's key comes
 * with the day event, so `ChangeDay` only plays the animation and needs that event to have come
 * before the callback. `Init` writes the texts directly.
 */
#include "game_screen/hud/tracks/game_state_visuals.h"

#include "game_screen/events/scene_game.h"
#include "game_screen/events/ui_events.h"
#include "state/game_state.h"
#include "ui_toolkit/audio/audio_manager.h"

namespace Crovask::Gameplay
{
void GameStateVisuals::Init()
{
    const GameState& state = SceneGame::State();
    _currentPhase = state.Turn.Phase;
    HandleDayChange(state.Turn.DayNum);
    _maximumDespair = GameConfig::MAX_DESPAIR;
    _despair = state.Despair;
    _canSelectManualPhase = true;
    UpdateClockSprite();
    UpdateDayText();
}

Task<> GameStateVisuals::ChangePhase(TimePhase newPhase)
{
    _currentPhase = newPhase;
    if (newPhase == TimePhase::Day || newPhase == TimePhase::Night)
        UI::PlaySound(newPhase == TimePhase::Day ? "phase_day" : "phase_night");
    return Owned([this] { return TurnClock(); });
}

Task<> GameStateVisuals::ChangeDay()
{
    return _dayAnimator->Trigger("ChangeDay");
}

void GameStateVisuals::UpdateClockSprite()
{
    _phase = static_cast<int>(_currentPhase);
    _phaseText = _localisation->GetText(Turn::PhaseNameKey(_currentPhase));
}

void GameStateVisuals::UpdateDayText()
{
    _dayText = _localisation->GetText(_currentDayKey);
}

void GameStateVisuals::OnEnabled()
{
    _whileEnabled += Turn::OnDayChanged.Subscribe(this, &GameStateVisuals::HandleDayChange);
    _whileEnabled += GameState::OnDespairChanged.Subscribe(this, &GameStateVisuals::HandleDespairChange);
    _whileEnabled += UIEvents::CombatStart.Subscribe(this, &GameStateVisuals::OnCombatStart);
    _whileEnabled += UIEvents::CombatEnd.Subscribe([this] { _inCombat = false; });
}

Task<> GameStateVisuals::TurnClock()
{
    _canSelectManualPhase = false;
    HideManualPhaseText();
    // The angle is not wrapped at 360, so each turn has a target of its own.
    const double angle = _wheelAngle + CLOCK_ROTATION_VALUE;
    _wheelAngle = angle;
    co_await _clockAnimator->Trigger("ChangePhase");
    // If a later turn has moved the angle on, an earlier one that resumes finds, say, 180 instead
    // of its 90 and leaves the note locked.
    _canSelectManualPhase = _wheelAngle == angle;
}

Task<> GameStateVisuals::HandleDespairChange(int despair)
{
    _despair = despair;
    return Task<>::Completed();
}

void GameStateVisuals::OnCombatStart()
{
    _inCombat = true;
    HideManualPhaseText();
}
}
