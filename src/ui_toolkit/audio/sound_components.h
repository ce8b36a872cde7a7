#pragma once

#include "engine/animation/timeline.h"
#include "engine/objects/component.h"

namespace Crovask::UI
{
class IAudioService;

/// For animations and cues: `Sounds.PlayAudio("card_flip")`.
class AnimationAudioController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Sounds)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void PlayAudio(const QString& soundGroup) const;
};

/// Put inside a control, it plays a sound whenever the control is pressed.
class SelectableAudioController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, soundGroup, "click")

protected:
    void OnCreated() override;
};

/// Starts a scene's music once the audio is ready, and follows later changes of the name.
class ScenePlaylist : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, playlistName)

protected:
    void Start() override;
    void PlayPlaylist(const QString& name) { _playlistName = name; }

private:
    Task<> PlayWhenReady();

    Engine::Injected<IAudioService> _audio;
};

/// A clip of a timeline that plays a sound group. When the timeline is stopped the sound fades out.
class SoundGroupClip : public Engine::Clip
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QString, soundGroup)
    CROVASK_PROPERTY(double, fadeOutTime, 0.5)
    CROVASK_PROPERTY(bool, fadeOutAtClipEnd)
    /// The fade where a clip that fills its timeline meets the loop point.
    CROVASK_PROPERTY(double, fadeOutAtClipEndTime, 0.5)
    /// Plays only the first time round a looping timeline.
    CROVASK_PROPERTY(bool, playOnce)

public:
    using Clip::Clip;

    void Begin(Engine::Director& director) override;
    void Evaluate(Engine::Director& director, double time) override;
    void Finish(Engine::Director& director) override;

protected:
    void OnEnter(Engine::Director& director) override;
    void OnExit(Engine::Director& director) override;

private:
    void Play();
    void FadeOut(double time) const;

    bool _unplayed = true;
    bool _inside = false;
    bool _recentLoopReset = false;
    double _trailedTime = 0;
};
}
