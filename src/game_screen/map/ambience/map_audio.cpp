/*
 * Turns game events into sound by starting and stopping named sound groups. One controller swaps
 * day for night as the phase changes, and one place's ambience for another's as players are
 * selected. The other plays a single sound per move, panned by where the piece stands in the
 * window.
 */
#include "game_screen/map/ambience/map_audio.h"

#include "game_screen/events/scene_game.h"
#include "game_screen/map/board_geometry.h"
#include "state/events/player_events.h"
#include "state/players/player.h"
#include "ui_toolkit/audio/audio_manager.h"

#include <QQuickWindow>

namespace Crovask::Gameplay
{
namespace
{
constexpr double WidestPan = 0.6;
}

void AmbientAudioController::OnCreated()
{
    _whileAlive += PlayerEvents::PlayerSelectedSimple.Subscribe(this, &AmbientAudioController::OnPlayerSelect);
    _whileAlive += Turn::OnPhaseChanged.Subscribe([this](TimePhase phase) {
        if (SceneGame::IsMounted())
            OnPhaseChanged(phase);
        // The task is already complete, so the phase change has nothing to wait for here.
        return Task<>::Completed();
    });
}

void AmbientAudioController::OnDestroyed()
{
    for (const QString& group :
         {dayAmbientSoundGroup(), nightAmbientSoundGroup(), currentPlayingLocationAmbientSoundGroup()})
    {
        // The location's group is empty until a first selection has set it.
        if (!group.isEmpty())
            UI::StopAllOfSound(group.toStdString());
    }
}

void AmbientAudioController::OnPhaseChanged(TimePhase phase) const
{
    std::string to = dayAmbientSoundGroup().toStdString();
    std::string from = nightAmbientSoundGroup().toStdString();
    // Dawn and day share the day group; any other phase swaps the two.
    if (phase != TimePhase::Dawn && phase != TimePhase::Day)
        std::swap(to, from);
    // Day following dawn asks for the same group again, which plays on instead of starting afresh.
    if (UI::IsSoundGroupPlaying(to))
        return;
    UI::StopAllOfSound(from);
    UI::PlaySound(to);
}

void AmbientAudioController::OnPlayerSelect(const Player& player)
{
    // A selection refused here leaves the previous place's ambience playing.
    if (!SceneGame::IsMounted() || !player.Location || !player.IsVisible())
        return;
    if (!_currentPlayingLocationAmbientSoundGroup->isEmpty())
        UI::StopAllOfSound(_currentPlayingLocationAmbientSoundGroup->toStdString());
    _currentPlayingLocationAmbientSoundGroup = SoundGroupOf(player.Location->Data());
    UI::PlaySound(_currentPlayingLocationAmbientSoundGroup->toStdString());
}

QString AmbientAudioController::SoundGroupOf(const LocationData& location) const
{
    if (location.IsOcean())
        return seaAmbientSoundGroup();
    // Asked before the port, so the castle keeps its own sound even if it has one.
    if (location.IsCastleMorvane())
        return castleMorvaneAmbientSoundGroup();
    return location.HasPort ? portAmbientSoundGroup() : cityAmbientSoundGroup();
}

void CharacterAudioController::OnEnabled()
{
    _whileEnabled +=
        PlayerEvents::PlayerMovementBegan.Subscribe(this, &CharacterAudioController::OnPlayerMovementBegan);
}

void CharacterAudioController::OnPlayerMovementBegan(const Player& player, ConnectionType type)
{
    if (!SceneGame::IsMounted() || !player.IsVisible())
        return;
    _lastSoundGroup = type == ConnectionType::Road  ? moveByRoadSoundGroup()
                      : type == ConnectionType::Sea ? moveBySeaSoundGroup()
                                                    : moveByRailSoundGroup();
    const double across = mapToScene(ToPoint(player.PathFinder.Position())).x() / window()->width();
    // The left edge gives -0.6, the middle 0 and three quarters across 0.3. Clamping comes before
    // scaling, so a piece beyond the window's edge gets no more than 0.6 either way.
    const double pan = std::clamp(across * 2 - 1, -1.0, 1.0) * WidestPan;
    UI::PlaySound(_lastSoundGroup->toStdString(), 1, static_cast<float>(pan));
}
}
