#pragma once

#include "content/tutorials/lesson.h"
#include "engine/services.h"
#include "game_screen/events/guide_names.h"
#include "local_player/tutorial/input_trigger.h"
#include "runtime/completion_source.h"
#include "runtime/subscription.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Tutorials
{
class LessonLibrary;
}

namespace Crovask::Gameplay
{
/// Explains the game to a newcomer in ordinary games: the first time a moment comes (an action button, Morvane seen or
/// lost, the influence moving, a new phase and the rest), a short note stands over the board until it has been read.
/// Each entry is shown once per installation; the settings switch the guide off and reset it. It is silent during a
/// lesson and waits out a combat.
class InteractiveGuide : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InteractiveGuideBase)
    CROVASK_PROPERTY(bool, shown)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QString, text)
    CROVASK_PROPERTY(QString, progress)
    /// Heard when the player goes on through an entry; empty for silence.
    CROVASK_PROPERTY(QString, clickSoundGroup)

public:
    static constexpr auto GUIDE_ENABLED_PREF_KEY = GuidePrefs::Enabled;
    static constexpr auto GUIDE_PLAYED_PREF_KEY_PREFIX = GuidePrefs::PlayedPrefix;
    static constexpr auto GUIDES_RESET_PREF_KEY = GuidePrefs::Reset;

    using GuideName = Gameplay::GuideName;

    using Component::Component;

    /// Shows an entry, unless one is on show already, which closes instead.
    void PlayGuidePlayable(GuideName key);
    /// The same, ending when the entry has been closed, or at once when it is not shown.
    Task<> PlayGuidePlayableAsync(GuideName key);
    void OnGuideComplete();

    bool HasMessagePlayed(const std::string& key) const;
    void SetMessagePlayed(const std::string& key, bool played);
    bool IsListening() const { return _listening; }

    /// The reader's "go on".
    Q_INVOKABLE void Continue();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SubscribeToEvents();
    void UnsubscribeEvents();
    void ShowPage();
    Task<> OnGameLoaded();
    Task<> ShowInfluence();
    const Tutorials::GuideEntry* EntryFor(GuideName key) const;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<Tutorials::LessonLibrary> _library;
    Engine::Injected<ILocalisationService> _localisation;
    const Tutorials::GuideEntry* _playing = nullptr;
    int _page = 0;
    std::optional<CompletionSource<>> _playableCompletionSource;
    std::vector<CompletionSource<>> _displaced;
    bool _guideEnabled = true;
    bool _inCombat = false;
    bool _tutorialPlaying = false;
    bool _listening = false;
    /// The rules have moved the clock on since the clock on screen last showed a phase.
    bool _clockTurned = false;
    Subscriptions _whileEnabledHooks;
    Subscriptions _triggers;
};
}
