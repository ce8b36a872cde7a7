/*
 * Follows the phases of the game for event cards that stay in play, switching each one between
 * active and inactive and finally taking it out. The params classes are the card data that create
 * a tracker and start it; from then on the clock drives it. A phase change reaches
 * `SetOrRemoveFromPlay`, a phase end reaches `PostPhaseEnd`, and both ask the subclass's
 * `ShouldRemoveFromPlay`. `RemoveFromPlay` undoes all that `Start` set up.
 */
#include "cards/in_play/in_play_tracker.h"

#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
namespace
{
class PhaseCountInPlayTracker final : public CardInPlayTracker
{
public:
    PhaseCountInPlayTracker(const PhaseCountInPlayTrackerParams& params, GameState& state, EventCardRef card,
                            int playerIdx)
        : CardInPlayTracker(state, card, playerIdx),
          _phasesLeft(params.InPlayPhases),
          _persistThroughPhases(params.PersistThroughPhases)
    {}

    bool ShouldRemoveFromPlay() const override
    {
        // An empty list counts as used up too, so such a card leaves at the first phase end.
        return std::ranges::none_of(_phasesLeft, [](const auto& entry) { return entry.second > 0; });
    }

    void OnPhaseChanged(TimePhase phase) override
    {
        if (const int* left = PhasesLeft(phase); left && *left > 0)
            SetOrRemoveFromPlay();
    }

    void OnPhaseEnd(TimePhase phase) override
    {
        // A count may drop below zero while another phase still has some left, which is why the
        // tests ask for more than zero. With a single entry of `Dawn` and 1, the end of `Dawn`
        // makes it 0 and the card is removed.
        if (int* left = PhasesLeft(phase))
            --*left;
        // A persisting card skips the step that would make it inactive, until its last count is
        // gone.
        if (!_persistThroughPhases || ShouldRemoveFromPlay())
            PostPhaseEnd();
    }

    void CalculateHash(Hasher& hasher) const override
    {
        for (const auto& [phase, left] : _phasesLeft)
            hasher.Add({static_cast<int>(phase), left});
    }

private:
    int* PhasesLeft(TimePhase phase)
    {
        const auto entry = std::ranges::find(_phasesLeft, phase, &std::pair<TimePhase, int>::first);
        return entry == _phasesLeft.end() ? nullptr : &entry->second;
    }

    // A copy of the card data, since it is counted down here.
    std::vector<std::pair<TimePhase, int>> _phasesLeft;
    bool _persistThroughPhases;
};

class RemovalPhaseInPlayTracker final : public CardInPlayTracker
{
public:
    RemovalPhaseInPlayTracker(const RemovalPhaseInPlayTrackerParams& params, GameState& state, EventCardRef card,
                              int playerIdx)
        : CardInPlayTracker(state, card, playerIdx), _params(params)
    {}

    bool ShouldRemoveFromPlay() const override { return _lastPhase == _params.RemovalPhase; }

    void OnPhaseChanged(TimePhase phase) override
    {
        if (Contains(_params.InPlayPhases, phase))
            SetOrRemoveFromPlay();
    }

    void OnPhaseEnd(TimePhase phase) override
    {
        // Must be set first: `PostPhaseEnd` asks `ShouldRemoveFromPlay`, which compares this very
        // value with the removal phase.
        _lastPhase = phase;
        PostPhaseEnd();
    }

    void CalculateHash(Hasher& hasher) const override { hasher.Add(static_cast<int>(_lastPhase)); }

private:
    // A reference, so the params must outlive the tracker.
    const RemovalPhaseInPlayTrackerParams& _params;
    TimePhase _lastPhase = TimePhase::Dawn;
};
}

void CardInPlayTracker::Start()
{
    // `shared_from_this` needs a shared pointer that already owns the tracker, so this cannot be
    // called from a constructor.
    _state.EventState.AddTracker(shared_from_this());
    _state.EventState.AddTrackedInPlayCard(_eventCardRef);
    // The callbacks hold a bare `this`; `_clock` belongs to the tracker, which ties the
    // subscriptions to its lifetime.
    _clock += Turn::OnPhaseChanged.Subscribe([this](TimePhase phase) {
        OnPhaseChanged(phase);
        return Task<>::Completed();
    });
    _clock += Turn::OnPhaseEnd.Subscribe([this](TimePhase phase) { OnPhaseEnd(phase); });
}

void CardInPlayTracker::RemoveFromPlay()
{
    // `RemoveTracker` may let go of the last other owner. Without this pointer the lines below it
    // could run on a freed object.
    const auto keepAlive = shared_from_this();
    _clock.Clear();
    _state.EventState.RemoveTracker(*this);
    _state.EventState.RemoveInPlayCard(_eventCardRef);
    _state.EventState.RemoveTrackedInPlayCard(_eventCardRef);
    _eventCardRef.GetCard(_state).StopInPlayTracking();
}

void CardInPlayTracker::SetOrRemoveFromPlay()
{
    if (ShouldRemoveFromPlay())
        RemoveFromPlay();
    else
        _state.EventState.AddInPlayCard(_eventCardRef, _playerIdx);
}

void CardInPlayTracker::PostPhaseEnd()
{
    // Done at each call, even if the card stays in play: it is inactive until a later phase change
    // adds it again.
    _state.EventState.RemoveInPlayCard(_eventCardRef);
    if (ShouldRemoveFromPlay())
        RemoveFromPlay();
}

const TypeTable& CardInPlayTrackerParams::Types()
{
    static const TypeTable types = [] {
        TypeTable table;
        table.AddByClassName<PhaseCountInPlayTrackerParams, RemovalPhaseInPlayTrackerParams>();
        return table;
    }();
    return types;
}

std::shared_ptr<CardInPlayTracker> PhaseCountInPlayTrackerParams::CreateInPlayTracker(GameState& state,
                                                                                      EventCardRef card,
                                                                                      int playerIdx) const
{
    auto tracker = std::make_shared<PhaseCountInPlayTracker>(*this, state, card, playerIdx);
    tracker->Start();
    // Takes the same path as a real phase change, so nothing happens if the current phase is not
    // listed or has no count left.
    if (TryPlayImmediately)
        tracker->OnPhaseChanged(state.Turn.Phase);
    return tracker;
}

void PhaseCountInPlayTrackerParams::Describe(Archive& archive)
{
    archive.Member("InPlayPhases", InPlayPhases);
    archive.Member("TryPlayImmediately", TryPlayImmediately);
    archive.Member("PersistThroughPhases", PersistThroughPhases);
}

std::shared_ptr<CardInPlayTracker> RemovalPhaseInPlayTrackerParams::CreateInPlayTracker(GameState& state,
                                                                                        EventCardRef card,
                                                                                        int playerIdx) const
{
    auto tracker = std::make_shared<RemovalPhaseInPlayTracker>(*this, state, card, playerIdx);
    tracker->Start();
    return tracker;
}

void RemovalPhaseInPlayTrackerParams::Describe(Archive& archive)
{
    archive.Member("InPlayPhases", InPlayPhases);
    archive.Member("RemovalPhase", RemovalPhase);
}
}
