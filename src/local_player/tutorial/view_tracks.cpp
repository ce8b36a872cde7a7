/*
 * Turns the view clips of a lesson into behaviours that act on the game screen. The factory at the
 * end looks at which kind of clip it was given, finds the part of the view that the clip needs and
 * hands both to a matching behaviour. The behaviour then does its work from ProcessFrame, where a
 * flag keeps one-time steps from running again on later frames. Those that wait for the player ask
 * the lesson to pause, and ask it to continue once the pick is made.
 */
#include "local_player/tutorial/view_tracks.h"

#include "cards/card_data.h"
#include "content/game_content.h"
#include "dialogs/cards/card_carousel_dialog.h"
#include "dialogs/combat/combat_board_ui.h"
#include "game_screen/hud/game_hud.h"
#include "game_screen/hud/tracks/influence_tracker.h"
#include "game_screen/map/map_view.h"
#include "game_screen/map/picking/map_highlights.h"
#include "game_screen/map/picking/map_navigation.h"
#include "game_screen/map/picking/map_selectables.h"
#include "local_player/scene/game_view.h"
#include "runtime/log.h"
#include "runtime/task_scope.h"

#include <QPointer>

#include <cmath>

namespace Crovask::Gameplay
{
using namespace Tutorials;

namespace
{
class LocationSelectionBehaviour final : public IClipBehaviour
{
public:
    LocationSelectionBehaviour(const LocationClip& clip, MapView& map, const GameContent& content)
        : _clip(clip), _map(map)
    {
        // A name that the content does not know is left out of the offer.
        for (const std::string& name : clip.Locations)
            if (const auto* location = content.Definitions().Find<LocationData>(name))
                _locations.push_back(location);
    }

    void ProcessFrame(double) override
    {
        // A clip that does not wait for a pick never sets the flag, so its highlights and
        // selection are applied anew on each frame; one that waits applies them once.
        if (!_processed && !_locations.empty())
        {
            _map.Highlights().UnhighlightAllLocations();
            _map.Highlights().HighlightLocations(_locations);
            _map.Navigation().ActivateNodeSelection(_locations);
        }
        if (_clip.ContinueOnSelected && !_processed)
        {
            _processed = true;
            TutorialEvents::RequestPause();
            _selected = MapLocationSelectable::OnSelected.Subscribe(this, &LocationSelectionBehaviour::OnSelected);
        }
    }

private:
    void OnSelected(const LocationData& location)
    {
        // Compared by address: the pick counts only if it is the very object that the content's
        // definitions gave the constructor. Other picks leave the subscription in place.
        if (std::ranges::find(_locations, &location) == _locations.end())
            return;
        // Heard once: a later pick of the same city, steps on, must not move the lesson again.
        _selected.Reset();
        TutorialEvents::RequestContinue();
    }

    // Held by reference, so the clip must outlive the behaviour.
    const LocationClip& _clip;
    MapView& _map;
    Locations _locations;
    bool _processed = false;
    Subscription _selected;
};

// Pauses on its first frame and goes on at the first region picked, whichever it is.
class RegionSelectionBehaviour final : public IClipBehaviour
{
public:
    void ProcessFrame(double) override
    {
        if (std::exchange(_processed, true))
            return;
        TutorialEvents::RequestPause();
        _selected = MapRegionSelectable::OnSelected.Subscribe([this](const RegionData&) {
            _selected.Reset();
            TutorialEvents::RequestContinue();
        });
    }

private:
    bool _processed = false;
    Subscription _selected;
};

class CardCarouselSelectionBehaviour final : public IClipBehaviour
{
public:
    CardCarouselSelectionBehaviour(CardCarouselDialog& dialog, const CardData* card) : _dialog(dialog), _card(card) {}

    void ProcessFrame(double) override
    {
        // Without a card the clip neither limits the carousel nor pauses, so the lesson runs on.
        if (std::exchange(_processed, true) || !_card)
            return;
        _scope.Run([this] { return WaitForCardSelected(); }).Forget();
        TutorialEvents::RequestPause();
    }

private:
    Task<> WaitForCardSelected()
    {
        // Resumes when the dialog's task for this card completes, and only then lets the lesson
        // continue.
        co_await _dialog.SetTargetCard(*_card);
        TutorialEvents::RequestContinue();
    }

    CardCarouselDialog& _dialog;
    const CardData* _card;
    bool _processed = false;
    TaskScope _scope;
};

// Sets the board's target card once and, unlike the carousel's behaviour, does not pause the
// lesson.
class CombatCardSelectionBehaviour final : public IClipBehaviour
{
public:
    CombatCardSelectionBehaviour(CombatBoardUI& board, const CardData* card) : _board(board), _card(card) {}

    void ProcessFrame(double) override
    {
        if (!std::exchange(_processed, true) && _card)
            _board.SetTargetCard(*_card);
    }

private:
    CombatBoardUI& _board;
    const CardData* _card;
    bool _processed = false;
};

/// Moves the influence track, and the dark that grows round the screen with it, from one share of its length to
/// another over the clip, and leaves both at the last share once the clip is gone.
class InfluenceUpdaterBehaviour final : public IClipBehaviour
{
public:
    InfluenceUpdaterBehaviour(const InfluenceClip& clip, InfluenceTrackerUI* tracker) : _clip(clip), _tracker(tracker)
    {}
    // Not copyable, since destroying a copy would move the track to its last share too early.
    InfluenceUpdaterBehaviour(const InfluenceUpdaterBehaviour&) = delete;
    InfluenceUpdaterBehaviour& operator=(const InfluenceUpdaterBehaviour&) = delete;

    // The last frame need not fall on the clip's end, so the final share is set here. This still
    // reads the clip, which must be alive at that point.
    ~InfluenceUpdaterBehaviour() override
    {
        if (_tracker)
            _tracker->ShowShare(_clip.To);
    }

    void ProcessFrame(double localTime) override
    {
        // From 0.2 to 0.6 over a duration of 2, a local time of 0.5 gives t = 0.25 and a share of
        // 0.3. A duration of zero goes straight to the last share instead of dividing by it.
        const double t = _clip.Duration > 0 ? std::clamp(localTime / _clip.Duration, 0.0, 1.0) : 1.0;
        if (_tracker)
            _tracker->ShowShare(std::lerp(double(_clip.From), double(_clip.To), t));
    }

private:
    const InfluenceClip& _clip;
    /// The scene may go before the timeline does.
    QPointer<InfluenceTrackerUI> _tracker;
};
}

std::unique_ptr<IClipBehaviour> MakeViewBehaviour(const ViewClip& clip, GameView& view, const GameContent& content)
{
    // Null for an unknown name, which both card behaviours accept and then do nothing.
    const auto card = [&](const std::string& name) { return content.Definitions().Find<CardData>(name); };
    // The variant holds pointers to clips, so get_if gives a pointer to a pointer, and the second
    // star reaches the clip itself.
    if (const auto* const* location = std::get_if<const LocationClip*>(&clip))
        return std::make_unique<LocationSelectionBehaviour>(**location, *view.map(), content);
    if (std::holds_alternative<const RegionClip*>(clip))
        return std::make_unique<RegionSelectionBehaviour>();
    if (const auto* const* selection = std::get_if<const CardCarouselClip*>(&clip))
        return std::make_unique<CardCarouselSelectionBehaviour>(view.dialogs()->Carousel(), card((*selection)->Card));
    if (const auto* const* combat = std::get_if<const CombatCardClip*>(&clip))
        return std::make_unique<CombatCardSelectionBehaviour>(*view.combatBoard(), card((*combat)->Card));
    if (const auto* const* influence = std::get_if<const InfluenceClip*>(&clip))
    {
        // A missing HUD is treated like a missing track: the behaviour is still made, but moves
        // nothing.
        InfluenceTrackerUI* tracker = view.hud() ? view.hud()->influenceTracker() : nullptr;
        if (!tracker)
            Log::Warning("No influence track for the lesson to move");
        return std::make_unique<InfluenceUpdaterBehaviour>(**influence, tracker);
    }
    return nullptr;
}
}
