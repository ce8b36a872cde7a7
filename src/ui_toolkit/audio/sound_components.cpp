/*
 * Ties sound groups and playlists to QML calls, presses, scenes and timeline clips. Sound effects
 * go through the free functions, while a scene's playlist goes through the audio service and waits
 * for it. A timeline clip keeps its own state between evaluations to tell entering, leaving and
 * looping apart.
 */
#include "ui_toolkit/audio/sound_components.h"

#include "engine/selection/selectable.h"
#include "ui_toolkit/audio/audio_manager.h"
#include "ui_toolkit/audio/audio_service.h"

namespace Crovask::UI
{
void AnimationAudioController::PlayAudio(const QString& soundGroup) const
{
    PlaySound(soundGroup.toStdString());
}

void SelectableAudioController::OnCreated()
{
    auto* control = Engine::FindAbove<Engine::Selectable>(this);
    Require(control != nullptr, "A SelectableAudioController must stand inside a control");
    // The name is read at each press, so a later change of it takes effect.
    _whileAlive += control->Clicked.Subscribe([this] { PlaySound(soundGroup().toStdString()); });
}

void ScenePlaylist::Start()
{
    if (!_audio)
        return;
    const auto play = [this] { Run([this] { return PlayWhenReady(); }); };
    connect(this, &ScenePlaylist::playlistNameChanged, this, play);
    play();
}

Task<> ScenePlaylist::PlayWhenReady()
{
    co_await _audio->Ready();
    // Read after the wait, so a name changed during loading is the one that plays, even for a
    // routine that was started earlier.
    if (!playlistName().isEmpty())
        _audio->PlayPlaylist(playlistName().toStdString());
}

void SoundGroupClip::Begin(Engine::Director& director)
{
    _unplayed = true;
    _recentLoopReset = false;
    _trailedTime = 0;
    Clip::Begin(director);
}

void SoundGroupClip::Evaluate(Engine::Director& director, double time)
{
    // Taken before the base class runs, since `OnEnter` and `OnExit` change `_inside`.
    const bool wasInside = _inside;
    Clip::Evaluate(director, time);

    // The playhead never leaves a clip that fills a looping timeline; the loop shows only in time not moving on.
    const bool loopReset = wasInside && _inside && time > 0 && time <= _trailedTime;
    _trailedTime = time;
    // Acts only when the loop state flips. At times 1.9, 2, 0.1 and 0.2, all inside the clip, the
    // fade starts at 0.1 and `Play` is called at 0.2.
    if (std::exchange(_recentLoopReset, loopReset) == loopReset || !fadeOutAtClipEnd())
        return;
    if (loopReset)
        FadeOut(fadeOutAtClipEndTime());
    else if (_inside)
        Play();
}

void SoundGroupClip::Finish(Engine::Director& director)
{
    Clip::Finish(director);
    FadeOut(fadeOutTime());
}

void SoundGroupClip::OnEnter(Engine::Director&)
{
    _inside = true;
    Play();
}

void SoundGroupClip::OnExit(Engine::Director&)
{
    _inside = false;
    if (fadeOutAtClipEnd())
        FadeOut(fadeOutTime());
}

void SoundGroupClip::Play()
{
    // `Begin` sets `_unplayed` again, so `playOnce` allows one play for each start of the
    // timeline.
    if (!std::exchange(_unplayed, false) && playOnce())
        return;
    // Stops what still sounds or fades from an earlier pass, so that plays of the group do not
    // pile up.
    StopAllOfSound(soundGroup().toStdString());
    PlaySound(soundGroup().toStdString());
}

void SoundGroupClip::FadeOut(double time) const
{
    FadeOutAllOfSound(soundGroup().toStdString(), Seconds(time));
}
}
