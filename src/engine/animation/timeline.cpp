/*
 * Turns the playhead's position into enter, process and exit calls on clips, and checks timelines
 * before they play. A director calls Begin at the start of a play, Evaluate for each time shown
 * and Finish when it stops; tracks pass these on to their clips.
 */
#include "engine/animation/timeline.h"

#include "runtime/error.h"

#include <algorithm>
#include <utility>

namespace Crovask::Engine
{
double Cue::TimeIn(const Timeline& timeline) const
{
    return at() < 0 ? timeline.duration() : at();
}

void Cue::Validate(const Timeline& timeline) const
{
    Require(at() <= timeline.duration(), "The cue \"{}\" lies after the end of the timeline \"{}\"", name(),
            timeline.name());
}

void Clip::Begin(Director&)
{
    // Lies before any start, so even a clip that starts at 0 can count as leapt over.
    _lastTime = -1;
}

void Clip::Evaluate(Director& director, double time)
{
    const bool covered = time >= start() && time < End();
    // A clip from 1 to 1.2 would be missed by frames at 0.9 and 1.3. It is then entered, processed
    // once and left within the one call.
    const bool leapt = std::exchange(_lastTime, time) < start() && time >= End();
    if (covered || leapt)
    {
        if (!std::exchange(_inside, true))
        {
            OnEnter(director);
            Q_EMIT entered();
        }
        ProcessFrame(director);
    }
    if (!covered)
        Exit(director);
}

void Clip::Finish(Director& director)
{
    Exit(director);
}

void Clip::Exit(Director& director)
{
    // Evaluate and Finish both come here, and the flag lets only the first call after an entry
    // through.
    if (!std::exchange(_inside, false))
        return;
    OnExit(director);
    Q_EMIT exited();
}

void ClipTrack::Validate(const Timeline& timeline) const
{
    for (const Clip* clip : _clips)
        clip->Validate(timeline);
}

void ClipTrack::Begin(Director& director)
{
    for (Clip* clip : _clips)
        clip->Begin(director);
}

void ClipTrack::Evaluate(Director& director, double time)
{
    for (Clip* clip : _clips)
        clip->Evaluate(director, time);
}

void ClipTrack::Finish(Director& director)
{
    for (Clip* clip : _clips)
        clip->Finish(director);
}

void Timeline::Validate() const
{
    // Director takes the duration off the time until less than one round is left, which would
    // never end with a duration of 0.
    Require(duration() > 0 || !loop(), "The timeline \"{}\" loops but takes no time", name());
    for (const TimelineElement* element : _elements)
        element->Validate(*this);
}

void Timeline::RequireCue(const QString& cue) const
{
    Require(std::ranges::any_of(All<Cue>(), [&](const Cue* candidate) { return candidate->name() == cue; }),
            "The timeline \"{}\" has no cue \"{}\"", name(), cue);
}
}
