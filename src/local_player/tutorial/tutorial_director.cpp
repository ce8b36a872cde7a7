/*
 * Moves a playhead through a lesson's timeline and turns what it meets into events and clip
 * behaviour. `Tick` drives it all: it advances the time no further than the next stop, lets
 * `ProcessFrame` enter sections and input clips and run the live behaviours, then raises the
 * markers reached, and stops at the end. Stepping back and skipping go through `JumpTo`, which
 * makes the behaviours afresh and counts the markers up to the landing point as passed. Handlers
 * may pause, jump or replace the timeline in the middle of a tick, so the loops check for that as
 * they go.
 */
#include "local_player/tutorial/tutorial_director.h"

#include "runtime/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Crovask::Tutorials
{
namespace
{
/// How far before an input clip a jump parks the playhead.
constexpr double ParkingGap = 0.05;

// Gives the first match in list order, or null. The pointer leads into the vector, so it must not
// outlive it.
template <class Clip>
const Clip* Covering(const std::vector<Clip>& clips, double time)
{
    const auto found = std::ranges::find_if(clips, [&](const Clip& clip) { return clip.Covers(time); });
    return found == clips.end() ? nullptr : &*found;
}
}

TutorialDirector::~TutorialDirector()
{
    DestroyBehaviours();
}

void TutorialDirector::SetPlayable(std::shared_ptr<const TutorialTimeline> timeline)
{
    if (!timeline)
    {
        Log::Warning("Tutorial Director: timeline asset to load is null");
        return;
    }
    Log::Info("Tutorial setting timeline: {}", timeline->Name);
    // Stops while the old timeline is still held, because the live clips point into it.
    TutorialStop();
    _timeline = std::move(timeline);
    // A next lesson played in the same game brings sections of its own; those of the last would shift every index.
    _sections = _timeline->Sections;
    _inputs = _timeline->Inputs;
    _sectionEntered.assign(_sections.size(), false);
    _inputEntered.assign(_inputs.size(), false);
    _previousSection = _nextSection = _currentSection = 0;
    if (_sections.empty())
        Log::Error("Tutorial Director: There are no tutorial sections in the timeline");
}

// Leaves `_markersUpTo` alone: markers jumped over going forward are still raised by the next
// tick, and those already passed are not raised again after going back.
void TutorialDirector::AdjustTime(double seconds)
{
    if (_timeline)
        _time = std::clamp(_time + seconds, 0.0, _timeline->Duration);
}

void TutorialDirector::TutorialPlay()
{
    if (!_timeline)
        return;
    Log::Info("Tutorial playing {}", _timeline->Name);
    _playing = _started = true;
}

void TutorialDirector::TutorialStop()
{
    if (_timeline)
        Log::Info("Tutorial stopping {}", _timeline->Name);
    // Kept for the end, as stopping a timeline that was paused raises nothing. The event comes
    // last, so its handlers find the state already reset.
    const bool wasPlaying = std::exchange(_playing, false);
    _started = false;
    DestroyBehaviours();
    _time = 0;
    // Below zero, so that a marker at time 0 still counts as ahead.
    _markersUpTo = -1;
    _sectionEntered.assign(_sections.size(), false);
    _inputEntered.assign(_inputs.size(), false);
    if (wasPlaying)
        Stopped.Raise();
}

void TutorialDirector::TutorialPause()
{
    if (_timeline && _playing)
        Log::Info("Tutorial pausing {}", _timeline->Name);
    _playing = false;
}

// An empty list lets any id resume. Otherwise the id must equal an entry, and a call without one
// needs an empty entry in the list; a refusal changes nothing.
void TutorialDirector::TutorialResume(const std::optional<std::string>& id)
{
    if (!_timeline)
        return;
    if (_permissibleIds.empty())
    {
        Log::Info("Tutorial resuming {}", _timeline->Name);
        _playing = true;
        return;
    }
    if (std::ranges::find(_permissibleIds, id) != _permissibleIds.end())
    {
        Log::Info("Tutorial playing {} for id {}", _timeline->Name, id.value_or("none"));
        _playing = true;
    }
}

void TutorialDirector::SetCurrentSectionClip(int index)
{
    const int count = SectionCount();
    Log::Info("Switching main tutorial section clip to {} (index {})", _sections[index].Name, index);
    _currentSection = index;
    // The neighbours form a ring: of four sections, index 0 has 3 before it and 1 after it, and
    // index 3 is followed by 0. A lone section is its own neighbour.
    _previousSection = index == 0 ? count - 1 : index - 1;
    _nextSection = index == count - 1 ? 0 : index + 1;
}

bool TutorialDirector::IsNearDirectorCurrentTime(double time) const
{
    // In single precision, as the timeline keeps its time: the test holds in the first seconds of a lesson only.
    const float difference = static_cast<float>(time) - static_cast<float>(_time);
    const float gap = static_cast<float>(ParkingGap);
    // About 5e-8 for a difference near 0.05, while floats between 1 and 2 lie about 1.2e-7 apart,
    // so later times can miss by rounding alone.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(difference), gap), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(difference - gap) < tolerance;
}

double TutorialDirector::GetAvailableTime(double targetTime) const
{
    if (_inputs.empty())
        return targetTime;

    // A player parked before an input clip that also covers the end of the next section would be sent there
    // for ever, so a target that comes round again is where the search ends.
    std::vector<double> tried;
    while (true)
    {
        const auto clip = std::ranges::find_if(
            _inputs, [&](const InputClip& input) { return input.Start <= targetTime && targetTime <= input.End(); });
        // Zero is accepted even inside an input clip, since nothing lies before it to park at.
        if (clip == _inputs.end() || targetTime == 0)
            return targetTime;

        tried.push_back(targetTime);
        double next = 0;
        // Parking again before the clip that the playhead already stands in front of would leave
        // the jump where it began. So the target moves on to the end of the next section, or to
        // the start of the first when the next is the last.
        if (clip->Start < targetTime && IsNearDirectorCurrentTime(clip->Start) && !_sections.empty())
        {
            const bool nextIsLast = _nextSection == SectionCount() - 1;
            next = nextIsLast ? _sections.front().Start : _sections[_nextSection].End();
        }
        else
        {
            const float parked = static_cast<float>(clip->Start - ParkingGap);
            // For a clip from 10 to 12 and a target of 11, this gives about 9.95, which is then
            // tested against the other clips. A clip that starts at 0.02 would give -0.03, which
            // becomes 0.
            next = std::clamp(parked, 0.0f, static_cast<float>(clip->End()));
        }
        if (std::ranges::find(tried, next) != tried.end())
            return next;
        targetTime = next;
    }
}

// Needs at least one section. It aims at the previous section's end, and at its start when the
// playhead is already parked before that end or when going back wraps round to the last section.
double TutorialDirector::PreviousSectionTarget() const
{
    const SectionClip& previous = _sections[_previousSection];
    if (IsNearDirectorCurrentTime(previous.End()) || _previousSection == SectionCount() - 1)
        return previous.Start;
    return previous.End();
}

void TutorialDirector::ReturnToPreviousSection()
{
    if (_sections.empty())
        return Log::Error("Tutorial Director: There are no tutorial sections in the timeline");
    JumpTo(PreviousSectionTarget());
}

// The start counts and the end does not: between 4 and 9, a wait at 4 is found and one at 9 is
// not. When `from` is not before `to`, nothing is found.
bool TutorialDirector::WaitsForTheGameBetween(double from, double to) const
{
    if (!_timeline)
        return false;
    return std::ranges::any_of(_timeline->Markers, [&](const TimelineMarker& marker) {
        const auto* wait = std::get_if<WaitSignal>(&marker.What);
        const bool forTheGame =
            std::holds_alternative<ActionSignal>(marker.What) || (wait && wait->Kind != TutorialWait::ContinueInput);
        return forTheGame && from <= marker.Time && marker.Time < to;
    });
}

bool TutorialDirector::BackRepeatsTheGame() const
{
    // The step under the playhead is not yet done: its wait is the one it stands at.
    return !_sections.empty() && WaitsForTheGameBetween(GetAvailableTime(PreviousSectionTarget()), _time);
}

bool TutorialDirector::SkipPassesTheGame() const
{
    const SectionClip* section = Covering(_sections, _time);
    return section && WaitsForTheGameBetween(_time, section->End());
}

void TutorialDirector::SkipToNextSection()
{
    if (_sections.empty())
        return Log::Error("Tutorial Director: There are no tutorial sections in the timeline");
    JumpTo(_sections[_nextSection].Start);
}

void TutorialDirector::JumpTo(double target)
{
    RebuildGraph();
    _time = GetAvailableTime(target);
    // Markers at or before the landing point stay silent, while after a step back the later ones
    // are raised again.
    _markersUpTo = _time;
    _playing = _started = true;
}

void TutorialDirector::RebuildGraph()
{
    DestroyBehaviours();
    _sectionEntered.assign(_sections.size(), false);
    _inputEntered.assign(_inputs.size(), false);
    if (!_timeline)
        return;
    // The entries point into the timeline's own clips, so they must be destroyed before
    // `_timeline` lets go of it. The order of these calls is also the order in which behaviours
    // run each frame.
    const auto add = [&](const auto& clips) {
        for (const auto& clip : clips)
            _live.push_back({&clip, &clip, _factory ? _factory(&clip) : nullptr});
    };
    add(_timeline->Locations);
    add(_timeline->Regions);
    add(_timeline->CardSelections);
    add(_timeline->CombatCards);
    add(_timeline->Influence);
    _built = true;
}

void TutorialDirector::DestroyBehaviours()
{
    // Destroyed last first, so a clip that undoes something does so before the one it followed.
    while (!_live.empty())
        _live.pop_back();
    // Makes the next tick build the behaviours again, as after a stop and a new play.
    _built = false;
}

const MessageClip* TutorialDirector::CurrentMessage() const
{
    // Asks for started rather than playing, so a message stays up while the lesson is paused for
    // it.
    return _timeline && _started ? Covering(_timeline->Messages, _time) : nullptr;
}

bool TutorialDirector::PortraitsBlocked() const
{
    return _timeline && _started && Covering(_timeline->Portraits, _time);
}

void TutorialDirector::Tick(double deltaTime)
{
    if (!_playing || !_timeline)
        return;
    if (!_built)
        RebuildGraph();
    // Keeps the markers being looped over alive when a handler sets another timeline, and shows
    // afterwards whether one did.
    const std::shared_ptr<const TutorialTimeline> timeline = _timeline;
    // From 4.9 with a frame of 0.5 and a marker at 5, the playhead halts at 5 and the remaining
    // 0.4 is dropped.
    _time = std::min(_time + deltaTime, NextStop());
    ProcessFrame();

    for (const TimelineMarker& marker : timeline->Markers)
    {
        if (marker.Time <= _markersUpTo || marker.Time > _time)
            continue;
        // A marker that stops the timeline holds back the ones after it until it plays again.
        if (!_playing || _timeline != timeline)
            return;
        // Set before the event, so that a handler which jumps or stops has the last word on it.
        _markersUpTo = marker.Time;
        MarkerPassed.Raise(marker);
    }
    // A marker at the very end that pauses the lesson keeps it from being stopped here.
    if (_timeline == timeline && _playing && _time >= timeline->Duration)
        TutorialStop();
}

double TutorialDirector::NextStop() const
{
    // A long frame would carry the playhead past a step and its note; it halts where the next step waits.
    double stop = _timeline->Duration;
    for (const TimelineMarker& marker : _timeline->Markers)
        if (marker.Time > _markersUpTo)
            stop = std::min(stop, marker.Time);
    // Only clips strictly ahead count, or the one at the playhead would hold it there for good.
    const auto before = [&](const auto& clips) {
        for (const TimelineClip& clip : clips)
            if (clip.Start > _time)
                stop = std::min(stop, clip.Start);
    };
    before(_inputs);
    before(_timeline->Locations);
    before(_timeline->Regions);
    before(_timeline->CardSelections);
    // After `AdjustTime`, an unraised marker may lie behind the playhead. The time then stands
    // still for this frame while the marker is raised, rather than running back to it.
    return std::max(stop, _time);
}

void TutorialDirector::ProcessFrame()
{
    // Sections come before input clips, so whoever hears `InputClipEntered` already finds the
    // current section's index.
    for (std::size_t index = 0; index < _sections.size(); ++index)
    {
        if (_sections[index].Covers(_time) && !_sectionEntered[index])
        {
            _sectionEntered[index] = true;
            SetCurrentSectionClip(static_cast<int>(index));
        }
    }
    for (std::size_t index = 0; index < _inputs.size(); ++index)
    {
        if (_inputs[index].Covers(_time) && !_inputEntered[index])
        {
            // Marked before the pause, so that the same clip does not stop the timeline again once
            // it resumes.
            _inputEntered[index] = true;
            TutorialPause();
            InputClipEntered.Raise(_inputs[index]);
        }
    }
    const std::shared_ptr<const TutorialTimeline> timeline = _timeline;
    // A behaviour may set another timeline, which empties `_live`; the loop then ends instead of
    // going on with the new one.
    for (std::size_t index = 0; index < _live.size() && _timeline == timeline; ++index)
    {
        const LiveClip& live = _live[index];
        if (live.Behaviour && live.Span->Covers(_time))
            live.Behaviour->ProcessFrame(_time - live.Span->Start);
    }
}

LoadTutorialSignalReceiver::LoadTutorialSignalReceiver(TutorialDirector& director, Find find)
    : _playableDirector(director), _find(std::move(find))
{
    // Only a reference to the director is kept, so it must outlive this receiver.
    _markers = director.MarkerPassed.Subscribe(this, &LoadTutorialSignalReceiver::OnNotify);
}

void LoadTutorialSignalReceiver::OnNotify(const TimelineMarker& marker)
{
    const auto* signal = std::get_if<SwitchSignal>(&marker.What);
    if (!signal)
        return;
    std::shared_ptr<const TutorialTimeline> timeline = _find ? _find(signal->Timeline) : nullptr;
    const TutorialTimeline* current = _playableDirector.Timeline();
    Log::Info("Switching tutorial to {} from {} on the lesson's director", signal->Timeline,
              current ? current->Name : "None");
    // Comes before `SetPlayable`, which ignores null: for an unknown lesson the old timeline stays
    // set, stopped at 0.
    _playableDirector.TutorialStop();
    _playableDirector.SetPlayable(std::move(timeline));
}
}
