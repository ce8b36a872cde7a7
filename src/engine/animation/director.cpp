/*
 * Moves a playhead along the current timeline, shows the elements at that time and then fires the
 * cues passed. Play, Stop and SetTime act at once, and Animate does the rest frame by frame.
 * Signals, clips and waiters can call back into the director in the middle of this, so the loops
 * compare `_play` with the count they began with and give up when it has changed.
 */
#include "engine/animation/director.h"

#include "engine/objects/objects.h"
#include "engine/stage.h"
#include "runtime/error.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Crovask::Engine
{
void Director::Play()
{
    Play(*_timeline);
}

void Director::Play(Timeline& timeline)
{
    // Comes before Stop, so a timeline that fails the check leaves the present play running.
    timeline.Validate();
    Stop();
    _current = &timeline;
    _time = 0;
    // Below any cue time, so that a cue at 0 still counts as passed.
    _cuesFiredUpTo = -1;
    _startFrame = Stage::Current().FrameCount();
    _running = true;
    for (TimelineElement* element : timeline.All())
        element->Begin(*this);
    Evaluate();
}

Task<> Director::PlayAsync(Timeline& timeline)
{
    Play(timeline);
    return WaitForEnd();
}

Task<> Director::WaitForEnd()
{
    return Wait({});
}

Task<> Director::WaitForCue(const QString& cue)
{
    if (_current == nullptr)
        Fail("{} has played nothing that could reach the cue \"{}\"", NameOf(*this), cue);
    _current->RequireCue(cue);
    return Wait(cue);
}

Task<> Director::Wait(const QString& cue)
{
    if (!_running)
        return Task<>::Completed();
    _waiters.push_back({cue, {}});
    return _waiters.back().Done.Wait();
}

void Director::Stop()
{
    _paused = false;
    // Clearing the flag first makes a nested or repeated call do nothing.
    if (!std::exchange(_running, false))
        return;
    ++_play;
    // The list is moved out first, so a wait that begins while these complete joins a fresh list
    // and not the one being walked.
    for (Waiter& waiter : std::exchange(_waiters, {}))
        waiter.Done.Complete();
    if (_current)
        for (TimelineElement* element : _current->All())
            element->Finish(*this);
}

Timeline& Director::Named(const QString& name) const
{
    for (Timeline* timeline : Timelines())
        if (timeline->name() == name)
            return *timeline;
    Fail("{} has no timeline named \"{}\"", NameOf(*this), name);
}

void Director::SetTime(double time)
{
    if (_current == nullptr)
        Fail("{} has no timeline to scrub", NameOf(*this));
    _time = std::clamp(time, 0.0, _current->duration());
    // Cues up to this time count as passed: after a scrub to 2 in a running play, a cue at 2 stays
    // silent and one at 2.5 still fires.
    _cuesFiredUpTo = _time;
    Evaluate();
}

void Director::OnCreated()
{
    for (const Timeline* timeline : Timelines())
        timeline->Validate();
}

void Director::OnEnabled()
{
    if (playOnEnable())
        Play();
}

void Director::OnDestroyed()
{
    // Whoever waits would go on to use the object that is going, so the wait unwinds instead of ending.
    for (Waiter& waiter : std::exchange(_waiters, {}))
        waiter.Done.Cancel();
    Stop();
}

void Director::Animate(double deltaTime)
{
    // The pointer clears itself when the timeline is destroyed. Stopping then releases the
    // waiters, and the next test returns before it touches the timeline.
    if (!_current)
        Stop();
    if (!IsPlaying() || _startFrame == Stage::Current().FrameCount() || (_current->loop() && !IsEnabled()))
        return;

    const int play = _play;
    const double duration = _current->duration();
    double time = _time + deltaTime * speed();
    // With a duration of 2, a step from 1.5 to 2.5 fires the cues after 1.5 up to 2, then goes on
    // at 0.5 with those from 0 to 0.5.
    for (; _current->loop() && time >= duration; time -= duration)
    {
        FireCues(std::exchange(_cuesFiredUpTo, -1), duration);
        if (play != _play)
            return;
    }

    _time = std::min(time, duration);
    const double reached = _time;
    // Recorded before any handler runs, so that a scrub from a handler is not overwritten
    // afterwards.
    const double fired = std::exchange(_cuesFiredUpTo, reached);
    Evaluate();
    if (play == _play)
        FireCues(fired, reached);
    // The time and the pause are read afresh, so a cue handler that scrubs back or pauses keeps
    // the play from ending.
    if (play == _play && _time >= duration && !_paused && speed() > 0)
    {
        // Stopped before the signal, so that a handler of `finished` can start a new play without
        // having it stopped here.
        Stop();
        Q_EMIT finished();
    }
}

std::vector<Timeline*> Director::Timelines() const
{
    const QList<Timeline*> timelines = findChildren<Timeline*>(Qt::FindDirectChildrenOnly);
    return {timelines.begin(), timelines.end()};
}

void Director::Evaluate()
{
    const int play = _play;
    for (TimelineElement* element : _current->All())
        if (play == _play)
            element->Evaluate(*this, _time);
}

void Director::FireCues(double after, double upTo)
{
    const int play = _play;
    // Gathered and sorted before any fires, since cues need not be declared in order of time.
    std::multimap<double, Cue*> passed;
    for (Cue* cue : _current->All<Cue>())
        if (const double time = cue->TimeIn(*_current); time > after && time <= upTo)
            passed.emplace(time, cue);

    for (const auto& [time, cue] : passed)
    {
        if (play != _play)
            return;
        const QString name = cue->name();
        for (Waiter& waiter : _waiters)
            if (!name.isEmpty() && waiter.Cue == name)
                waiter.Done.Complete();
        std::erase_if(_waiters, [](const Waiter& waiter) { return waiter.Done.IsCompleted(); });
        Q_EMIT cue->reached();
        CueReached.Raise(name);
    }
}
}
