#pragma once

#include "content/tutorials/lesson.h"
#include "runtime/event.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace Crovask::Tutorials
{
/// What one clip of a view track does while the playhead is inside it. It lives from a play (or a jump) to the next
/// stop or jump, so whatever it does once it does again after a jump.
class IClipBehaviour
{
public:
    virtual ~IClipBehaviour() = default;

    /// `localTime` runs from 0 at the clip's start.
    virtual void ProcessFrame(double localTime) = 0;
};

using ViewClip = std::variant<const LocationClip*, const RegionClip*, const CardCarouselClip*, const CombatCardClip*,
                              const InfluenceClip*>;
using BehaviourFactory = std::function<std::unique_ptr<IClipBehaviour>(const ViewClip&)>;

/// Plays a lesson's timeline: one frame at each `Tick` while it plays, none while paused. It keeps track of the
/// sections, so that a lesson can step back and skip, and never jumps into the middle of an input clip.
class TutorialDirector
{
public:
    TutorialDirector() = default;
    TutorialDirector(const TutorialDirector&) = delete;
    TutorialDirector& operator=(const TutorialDirector&) = delete;
    ~TutorialDirector();

    bool IsTutorialRunning() const { return _playing; }
    /// Played and not stopped since, though it may be paused.
    bool IsStarted() const { return _started; }
    double Time() const { return _time; }
    const TutorialTimeline* Timeline() const { return _timeline.get(); }

    /// Makes the view tracks' clips do something. Without one they do nothing.
    void SetBehaviourFactory(BehaviourFactory factory) { _factory = std::move(factory); }

    /// Stops whatever plays and takes the new timeline, whose sections replace those of the last.
    void SetPlayable(std::shared_ptr<const TutorialTimeline> timeline);
    void SetPermissibleIDs(std::vector<std::optional<std::string>> ids) { _permissibleIds = std::move(ids); }

    void AdjustTime(double seconds);
    void TutorialPlay();
    void TutorialStop();
    void TutorialPause();
    void TutorialResume(const std::optional<std::string>& id = std::nullopt);

    void ReturnToPreviousSection();
    void SkipToNextSection();

    /// Whether stepping back would play again, or skipping would pass over, a step that waits for the game: for an
    /// action, or for a moment that the game brings, such as a phase. The game goes neither back nor on with the
    /// lesson, so the notes after such a jump would wait for what the game has already done or has not yet come to.
    bool BackRepeatsTheGame() const;
    bool SkipPassesTheGame() const;

    /// Whether the playhead stands just before `time`, where a jump parks it in front of an input clip.
    bool IsNearDirectorCurrentTime(double time) const;
    /// The target, or a time before it that lies outside every input clip.
    double GetAvailableTime(double targetTime) const;

    int CurrentSectionIndex() const { return _currentSection; }
    int PreviousSectionIndex() const { return _previousSection; }
    int NextSectionIndex() const { return _nextSection; }
    int SectionCount() const { return static_cast<int>(_sections.size()); }
    const std::vector<SectionClip>& Sections() const { return _sections; }
    const std::vector<InputClip>& InputClips() const { return _inputs; }

    /// The message under the playhead, if any.
    const MessageClip* CurrentMessage() const;
    /// Whether a clip that holds the portraits covers the playhead.
    bool PortraitsBlocked() const;

    /// Processes a frame when playing: moves on, runs the clips under the playhead and passes the markers.
    void Tick(double deltaTime);

    /// Each marker that the playhead passes while playing.
    Event<const TimelineMarker&> MarkerPassed;
    /// An input clip has stopped the timeline, to go on when one of these buttons is pressed.
    Event<const InputClip&> InputClipEntered;
    /// The playhead came to the end, or the timeline was stopped.
    Event<> Stopped;

private:
    void SetCurrentSectionClip(int index);
    void JumpTo(double target);
    double PreviousSectionTarget() const;
    bool WaitsForTheGameBetween(double from, double to) const;
    void RebuildGraph();
    void DestroyBehaviours();
    void ProcessFrame();
    double NextStop() const;

    struct LiveClip
    {
        ViewClip Clip;
        const TimelineClip* Span;
        std::unique_ptr<IClipBehaviour> Behaviour;
    };

    std::shared_ptr<const TutorialTimeline> _timeline;
    std::vector<SectionClip> _sections;
    std::vector<InputClip> _inputs;
    std::vector<std::optional<std::string>> _permissibleIds;
    BehaviourFactory _factory;
    std::vector<LiveClip> _live;
    std::vector<bool> _sectionEntered;
    std::vector<bool> _inputEntered;
    double _time = 0;
    double _markersUpTo = -1;
    bool _playing = false;
    /// Played and not stopped since, paused or not.
    bool _started = false;
    bool _built = false;
    int _previousSection = 0;
    int _nextSection = 0;
    int _currentSection = 0;
};

/// Hears the timeline's switch signals: each stops the director and sets the named lesson's timeline on it, which
/// waits there until something plays it.
class LoadTutorialSignalReceiver
{
public:
    using Find = std::function<std::shared_ptr<const TutorialTimeline>(const std::string& lesson)>;

    LoadTutorialSignalReceiver(TutorialDirector& director, Find find);

    void OnNotify(const TimelineMarker& marker);

private:
    TutorialDirector& _playableDirector;
    Find _find;
    Subscription _markers;
};
}
