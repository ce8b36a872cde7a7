/*
 * Turns health into what the figure shows. Pose derives the damage and the critical state, and a
 * fade then moves the damaged weight towards that state frame by frame. Show sets the weight at
 * once, and raises the shared fade counter so that a running fade stops.
 */
#include "game_screen/figures/character_animation_controller.h"

#include "runtime/error.h"
#include "ui_toolkit/audio/audio_manager.h"

#include <algorithm>
#include <cmath>

namespace Crovask::Gameplay
{
namespace
{
constexpr Seconds FadeTime{1};
}

void CharacterAnimationController::Show(const std::string& figure, bool isHunter, int currentHealth, int maxHealth)
{
    _figure = figure;
    _isHunter = isHunter;
    _bitten = _mesmerized = _selected = false;
    Pose(currentHealth, maxHealth);
    ++_fade;
    _damagedWeight = _damagedState ? 1 : 0;
}

Task<> CharacterAnimationController::SetDamageLevel(int currentHealth, int maxHealth, bool healthReduced)
{
    const bool wasDamaged = _damagedState;
    Pose(currentHealth, maxHealth);
    // A fade starts when health crosses the critical share: at the default 0.34, going from 5 to 4
    // of 12 (0.42 to 0.33) starts one.
    Task<> fade = _damagedState == wasDamaged ? Task<>::Completed() : Owned([this] { return SetDamageLayerWeight(); });
    if (healthReduced && IsEnabled())
        co_await _characterAnimator->Trigger("Damage");
    co_await std::move(fade);
}

void CharacterAnimationController::Pose(int currentHealth, int maxHealth)
{
    Require(maxHealth > 0, "A figure cannot show {} of {} health", currentHealth, maxHealth);
    const double share = std::clamp(static_cast<double>(currentHealth) / maxHealth, 0.0, 1.0);
    _damage = 1 - share;
    _damagedState = share <= criticalHealthPercentage();
}

Task<> CharacterAnimationController::SetDamageLayerWeight()
{
    const int fade = ++_fade;
    // Starting from the present weight keeps a fade that reverses another from jumping.
    const double start = damagedWeight();
    for (double time = 0; time < 1 && fade == _fade;)
    {
        time = std::min(1.0, time + Scheduler::Current().DeltaTime() / FadeTime);
        _damagedWeight = std::lerp(start, _damagedState ? 1.0 : 0.0, time);
        co_await NextFrame();
    }
}

void CharacterAnimationController::PlayHealthAdjustedAudioFromSoundGroups(const QStringList& groups) const
{
    // Truncates to the lower entry: damage 0.5 among four groups gives 1.5, hence index 1. On an
    // empty list value() returns an empty string, so nothing plays.
    const QString group = groups.value(static_cast<qsizetype>(damage() * static_cast<double>(groups.size() - 1)));
    if (!group.isEmpty())
        UI::PlaySound(group.toStdString());
}
}
