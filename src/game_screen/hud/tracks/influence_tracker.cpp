/*
 * Moves the influence marker, at once or bit by bit over the frames. Each update takes a number,
 * and a running one stops when it finds that a later one has been counted. If the track is hidden,
 * it slides in before the marker moves.
 */
#include "game_screen/hud/tracks/influence_tracker.h"

#include "game_screen/events/scene_game.h"
#include "game_screen/events/ui_events.h"
#include "state/game_state.h"
#include "ui_toolkit/audio/audio_manager.h"
#include "ui_toolkit/effects/particle_burst.h"

#include <algorithm>

namespace Crovask::Gameplay
{
void InfluenceTrackerUI::Init()
{
    _maximum = GameConfig::MAX_INFLUENCE;
    Show(SceneGame::State().Influence);
}

Task<> InfluenceTrackerUI::UpdateInfluenceUI(int influence, bool animated)
{
    // Counted before the check below, so that even an update to the value now shown stops one
    // still moving.
    const int update = ++_updateNumber;
    if (!UpdateRequired(influence))
        return Task<>::Completed();

    UI::PlaySound("influence");
    if (animated)
        return Owned([&] { return UpdateInfluenceUIRoutine(influence, update); });

    Show(influence);
    return Task<>::Completed();
}

void InfluenceTrackerUI::OnEnabled()
{
    _whileEnabled += UIEvents::CombatStart.Subscribe([this] { SetInCombat(true); });
    _whileEnabled += UIEvents::CombatEnd.Subscribe([this] { SetInCombat(false); });
}

Task<> InfluenceTrackerUI::UpdateInfluenceUIRoutine(int influence, int update)
{
    const bool rises = influence > _value;
    if (_hidden)
        co_await Slide(false);

    while (update == _updateNumber && UpdateRequired(influence))
    {
        const double step = Scheduler::Current().DeltaTime().count() * _influenceChangeSpeedScale;
        // The clamp limits the move to one step and lands exactly: with a step of 0.4 towards 7, 5
        // becomes 5.4 and 6.8 becomes 7, which ends the loop.
        _value = std::clamp<double>(influence, _value - step, _value + step);
        co_await NextFrame();
    }
    if (update != _updateNumber)
        co_return;

    Show(influence);
    if (rises)
        UI::PlayParticle(influenceParticles(), *_marker);
    if (_inCombat)
        co_await Slide(true);
}

Task<> InfluenceTrackerUI::Slide(bool hidden)
{
    // Set before the animation has run, so an update that comes while the track is still leaving
    // calls it back.
    _hidden = hidden;
    return _influenceMovementAnimator->Trigger(hidden ? "Hide" : "Show");
}

void InfluenceTrackerUI::Show(int influence)
{
    _value = influence;
    _ominous = influence >= _influenceParticleStartValue;
}

void InfluenceTrackerUI::SetInCombat(bool inCombat)
{
    _inCombat = inCombat;
    Run([this, inCombat] { return Slide(inCombat); });
}
}
