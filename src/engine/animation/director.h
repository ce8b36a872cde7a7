#pragma once

#include "engine/animation/timeline.h"
#include "engine/objects/component.h"
#include "runtime/completion_source.h"

namespace Crovask::Engine
{
/// Plays one timeline at a time, and holds its last frame. The timelines declared inside it are checked when it is
/// created and can be played by name.
///
/// A play shows its first frame at once; its cues fire from the next frame on. No wait ever hangs: it ends when the
/// play is stopped or replaced, and a play that has an end runs to it even while the director is hidden.
class Director : public Component
{
    Q_OBJECT
    QML_ELEMENT
    /// What `Play()` plays.
    CROVASK_PROPERTY(Crovask::Engine::Timeline*, timeline)
    CROVASK_PROPERTY(bool, playOnEnable)
    /// 0 holds the playhead while clips go on being processed.
    CROVASK_PROPERTY(double, speed, 1)

public:
    using Component::Component;

    Q_INVOKABLE void Play();
    Q_INVOKABLE void Play(const QString& name) { Play(Named(name)); }
    void Play(Timeline& timeline);

    /// Plays, and ends when that play does.
    Task<> PlayAsync(const QString& name) { return PlayAsync(Named(name)); }
    Task<> PlayAsync(Timeline& timeline);

    /// Ends with the current play; at once when there is none.
    Task<> WaitForEnd();

    /// Ends when the current play passes the cue, or ends first. Throws when its timeline has no such cue.
    Task<> WaitForCue(const QString& cue);

    Q_INVOKABLE void Stop();
    Q_INVOKABLE void Pause() { _paused = true; }
    Q_INVOKABLE void Resume() { _paused = false; }
    void SetSpeed(double speed) { _speed = speed; }
    bool IsPlaying() const { return _running && !_paused; }

    /// The timeline that plays or was played last.
    Timeline* Current() const { return _current; }
    Timeline& Named(const QString& name) const;

    double Time() const { return _time; }

    /// Scrubs: shows the timeline as it is at that time, passing no cues.
    void SetTime(double time);

    /// Raised for each cue, after the cue's own `reached`.
    Event<const QString&> CueReached;

    /// The timeline has played to its end.
    Q_SIGNAL void finished();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void Animate(double deltaTime) override;

    std::vector<Timeline*> Timelines() const;
    bool IsRunning() const { return _running; }

private:
    struct Waiter
    {
        QString Cue;
        CompletionSource<> Done;
    };

    Task<> Wait(const QString& cue);
    void Evaluate();
    void FireCues(double after, double upTo);

    QPointer<Timeline> _current;
    std::vector<Waiter> _waiters;
    double _time = 0;
    double _cuesFiredUpTo = -1;
    /// Counts plays and stops, so that a frame notices when a handler has replaced the play under it.
    int _play = 0;
    std::uint64_t _startFrame = 0;
    bool _running = false;
    bool _paused = false;
};
}
