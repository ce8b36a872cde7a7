/*
 * Turns game events into notes of one or more pages and lets the raiser of an event wait until its
 * note is closed. Two sets of subscriptions share the work: _whileEnabledHooks lasts while the
 * component is enabled and decides when _triggers, the events that bring up entries, are listened
 * to. The triggers lead to PlayGuidePlayable, some by way of PlayGuidePlayableAsync, which adds a
 * completion source for the raiser. _playing is the one entry on show and null otherwise; Continue
 * turns its pages, and OnGuideComplete closes it and releases the raisers.
 */
#include "local_player/tutorial/interactive_guide.h"

#include "app/storage/player_prefs.h"
#include "controller/game_controller_runner.h"
#include "controller/view_events.h"
#include "game_screen/events/button_events.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/map/camera/map_camera_events.h"
#include "local_player/tutorial/lesson_library.h"
#include "runtime/enum.h"
#include "runtime/scheduler.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"
#include "state/hideout.h"
#include "state/players/player.h"
#include "ui_toolkit/audio/audio_manager.h"

namespace Crovask::Gameplay
{
void InteractiveGuide::OnEnabled()
{
    _guideEnabled = _playerPrefs->GetBool(GUIDE_ENABLED_PREF_KEY, true);
    // With the guide switched off at this point, the loading of a game starts nothing. The setting
    // hook below is registered either way and subscribes once the guide is switched on.
    if (_guideEnabled)
        _whileEnabledHooks += GameControllerRunner::OnGameLoadCompleted.Subscribe([this] { return OnGameLoaded(); });
    _whileEnabledHooks += TutorialEvents::GuideEnabledSettingUpdated.Subscribe([this](bool enabled) {
        _guideEnabled = enabled;
        // During a lesson only the choice is stored; the Completed hook reads _guideEnabled and
        // subscribes then.
        if (_tutorialPlaying)
            return;
        if (enabled)
            SubscribeToEvents();
        else
            UnsubscribeEvents();
    });
    _whileEnabledHooks += TutorialEvents::Started.Subscribe([this](const std::string&) {
        _tutorialPlaying = true;
        UnsubscribeEvents();
    });
    _whileEnabledHooks += TutorialEvents::Completed.Subscribe([this](const std::string&, double) {
        _tutorialPlaying = false;
        if (_guideEnabled)
            SubscribeToEvents();
    });
    _whileEnabledHooks += UIEvents::CombatStart.Subscribe([this] { _inCombat = true; });
    _whileEnabledHooks += UIEvents::CombatEnd.Subscribe([this] { _inCombat = false; });
}

void InteractiveGuide::OnDisabled()
{
    // Both sets hold lambdas that capture this, so neither may outlast the time in which the
    // component is enabled.
    _whileEnabledHooks.Clear();
    UnsubscribeEvents();
}

Task<> InteractiveGuide::OnGameLoaded()
{
    if (!_tutorialPlaying)
        SubscribeToEvents();
    return Task<>::Completed();
}

void InteractiveGuide::SubscribeToEvents()
{
    // The game going live and the switch being stored as on again both land here; subscribed twice, every entry
    // would be closed by its own second showing and yet be marked as read.
    if (std::exchange(_listening, true))
        return;
    using enum GuideName;
    const auto show = [this](GuideName key) { return [this, key] { PlayGuidePlayable(key); }; };
    // Unlike show, this hands the raiser a task that ends when the note is closed, so an event
    // that waits for its handlers can be held until then.
    const auto wait = [this](GuideName key) { return [this, key] { return PlayGuidePlayableAsync(key); }; };
    const auto ifMorvane = [this](GuideName key) {
        return [this, key](Player& player) {
            return player.IsMorvane() ? PlayGuidePlayableAsync(key) : Task<>::Completed();
        };
    };

    _triggers += ButtonEvents::MoveActionPressed.Subscribe(show(MoveAction));
    _triggers += ButtonEvents::PassActionPressed.Subscribe(wait(PassAction));
    _triggers += ButtonEvents::ReserveTicketActionPressed.Subscribe(wait(ReserveTicketAction));
    _triggers += ButtonEvents::RestActionPressed.Subscribe(wait(RestAction));
    _triggers += ButtonEvents::SearchActionPressed.Subscribe(wait(SearchAction));
    _triggers += ButtonEvents::SpecialActionPressed.Subscribe(wait(SpecialAction));
    _triggers += ButtonEvents::SupplyActionPressed.Subscribe(wait(SupplyAction));
    _triggers += ButtonEvents::TradeActionPressed.Subscribe(wait(TradeAction));
    _triggers += MapCameraEvents::CameraDistanceModeChange.Subscribe(
        [this](MapCameraEvents::CameraDistanceMode) { PlayGuidePlayable(ZoomOptions); });
    _triggers += PlayerEvents::PlayerRevealed.Subscribe(ifMorvane(MorvaneRevealed));
    _triggers += PlayerEvents::PlayerHidden.Subscribe(ifMorvane(MorvaneHidden));
    // Values below 1 bring up nothing. The wait for the end of a combat is started with Run and
    // not returned, so the raiser gets no task to wait for.
    _triggers += GameState::OnInfluenceChanged.Subscribe([this](int influence) {
        if (influence >= 1)
            Run([this] { return ShowInfluence(); });
    });
    _triggers += GameState::OnHideoutAddedToTrail.Subscribe(
        [this](bool setUp, Hideout&) { return setUp ? Task<>::Completed() : PlayGuidePlayableAsync(HideoutAdded); });
    _triggers +=
        Hideout::LocationCardRevealed.Subscribe([this](Hideout&) { return PlayGuidePlayableAsync(HideoutRevealed); });
    _triggers += MorvaneEvents::EncounterMatured.Subscribe(wait(EncounterMatured));
    _triggers += MorvaneEvents::LairCreated.Subscribe(show(LairCreated));
    _triggers +=
        GameState::OnDespairChanged.Subscribe([this](int) { return PlayGuidePlayableAsync(OnDespairChanged); });
    // Told once the clock shows the new phase, which it turns to only after the rules have moved on to it.
    _triggers += Turn::OnPhaseChanged.Subscribe([this](TimePhase) {
        _clockTurned = true;
        return Task<>::Completed();
    });
    // The exchange uses the flag up: a phase shown again without a new phase change brings up
    // nothing.
    _triggers += UIEvents::PhaseShown.Subscribe([this](TimePhase) {
        return std::exchange(_clockTurned, false) ? PlayGuidePlayableAsync(PhaseChanged) : Task<>::Completed();
    });
}

// Resetting _listening is what lets SubscribeToEvents work again. An entry on show is left open,
// and its raisers wait until it is closed.
void InteractiveGuide::UnsubscribeEvents()
{
    _triggers.Clear();
    _listening = false;
}

Task<> InteractiveGuide::ShowInfluence()
{
    while (_inCombat)
        co_await NextFrame();
    PlayGuidePlayable(GuideName::InfluenceChanged);
}

// Matches the enumerator's own name against the entries; of two entries with one name the first
// wins. The pointer leads into the library's list, which is read once and kept, so _playing stays
// valid as long as the library lives.
const Tutorials::GuideEntry* InteractiveGuide::EntryFor(GuideName key) const
{
    const std::string_view name = EnumName(key);
    for (const Tutorials::GuideEntry& entry : _library->Guide())
        if (entry.Name == name)
            return &entry;
    return nullptr;
}

Task<> InteractiveGuide::PlayGuidePlayableAsync(GuideName key)
{
    // A raiser displaced by a newer one is released with it.
    if (_playableCompletionSource && !_playableCompletionSource->IsCompleted())
        _displaced.push_back(std::move(*_playableCompletionSource));
    // emplace destroys the source held before, which is why an uncompleted one is set aside first.
    // Say A is open for one raiser and B is asked for: A's source moves to _displaced, B gets its
    // own, PlayGuidePlayable finds _playing set and closes A, and both sources complete. B is not
    // shown, and neither raiser is left waiting.
    _playableCompletionSource.emplace();
    Task<> closed = _playableCompletionSource->Wait();
    PlayGuidePlayable(key);
    // An entry that is not shown lets its raiser go on in the same frame.
    return _playableCompletionSource->IsCompleted() ? Task<>::Completed() : std::move(closed);
}

void InteractiveGuide::PlayGuidePlayable(GuideName key)
{
    // The ways out without a note also go through OnGuideComplete, since a source made by
    // PlayGuidePlayableAsync would otherwise stay open.
    if (_playing)
        return OnGuideComplete();
    const Tutorials::GuideEntry* entry = EntryFor(key);
    const std::string name(EnumName(key));
    if (!entry || entry->Pages.empty() || (entry->OnlyOnce && HasMessagePlayed(name)))
        return OnGuideComplete();

    // ShowPage reads _playing and _page, so both are set first; the texts are then in place before
    // _shown turns true.
    _playing = entry;
    _page = 0;
    ShowPage();
    _shown = true;
    UIEvents::OnDialogOpened(true, this);
    // Marked as it starts, so that quitting halfway does not show it again.
    if (entry->OnlyOnce)
        SetMessagePlayed(name, true);
}

void InteractiveGuide::ShowPage()
{
    _title = _localisation->GetText(_playing->Title);
    _text = _localisation->GetText(_playing->Pages.at(_page));
    // On the first of three pages _page is 0, which gives {n} = 1 and {m} = 3. A single page gets
    // no counter.
    _progress = _playing->Pages.size() < 2
                    ? std::string()
                    : _localisation->GetText("tutorial_step", {{"{n}", std::to_string(_page + 1)},
                                                               {"{m}", std::to_string(_playing->Pages.size())}});
}

void InteractiveGuide::Continue()
{
    if (!_playing)
        return;
    UI::PlaySound(clickSoundGroup().toStdString(), 1);
    // With two pages the first press moves _page from 0 to 1 and shows that page; the second makes
    // it 2, which is past the end, and closes the entry.
    if (++_page < static_cast<int>(_playing->Pages.size()))
        return ShowPage();
    OnGuideComplete();
}

void InteractiveGuide::OnGuideComplete()
{
    // Also called when nothing is on show, so DialogClosed is raised only for an entry whose
    // DialogOpened went out before.
    if (std::exchange(_playing, nullptr))
    {
        _shown = false;
        UIEvents::OnDialogClosed(true, this);
    }
    if (_playableCompletionSource && !_playableCompletionSource->IsCompleted())
        _playableCompletionSource->Complete();
    // The list is swapped for an empty one before the loop, so a raiser displaced meanwhile can be
    // added to _displaced without disturbing the iteration.
    for (CompletionSource<>& displaced : std::exchange(_displaced, {}))
        displaced.Complete();
}

bool InteractiveGuide::HasMessagePlayed(const std::string& key) const
{
    return _playerPrefs->GetBool(GUIDE_PLAYED_PREF_KEY_PREFIX + key, false);
}

void InteractiveGuide::SetMessagePlayed(const std::string& key, bool played)
{
    _playerPrefs->SetBool(GUIDE_PLAYED_PREF_KEY_PREFIX + key, played);
    // Any write of a played mark, true or false, takes back the note that the guides have been
    // reset.
    _playerPrefs->SetBool(GUIDES_RESET_PREF_KEY, false);
}
}
