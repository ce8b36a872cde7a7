#pragma once

#include "controller/game_services.h"
#include "local_player/tutorial/input_trigger.h"
#include "local_player/tutorial/tutorial_director.h"
#include "runtime/subscription.h"
#include "runtime/task_scope.h"
#include "state/turn.h"

#include <chrono>
#include <functional>

namespace Crovask::App
{
class IStorage;
}

namespace Crovask::Tutorials
{
/// Plays a lesson beside a game of the tutorial kind. The timeline stops at each step; the step's action, message,
/// dialog, phase or combat moment lets it go on; and until then no other action reaches the log. At the end the lesson
/// is recorded as done, and the player chooses the next lesson or plays on in an ordinary game.
class TutorialController final : public Core::IGameObserver
{
public:
    /// What the controller asks of the screen around it.
    struct Hooks
    {
        /// A yes or no to the question of that text key.
        std::function<Task<bool>(std::string)> AskYesNo;
        /// Starts the lesson in a fresh game.
        std::function<void(const std::string&)> StartLessonAfresh;
        /// Null for a name that is no lesson.
        std::function<const TutorialAsset*(const std::string&)> FindLesson;
    };

    TutorialController(App::IStorage& storage, TutorialDirector& director, InputTrigger& inputTrigger, Hooks hooks);
    ~TutorialController() override;

    /// The sound group heard when the player's "go on" is taken; empty for none.
    void SetClickSoundGroup(std::string group) { _clickSoundGroup = std::move(group); }

    /// Takes the lesson of this game, and listens to the hubs until it is disabled.
    void Enable(const TutorialAsset* lesson);
    void Disable();

    void Init(Core::GameState& state, Core::GameController& controller) override;
    Task<bool> CanQueueAction(Core::ActionPtr action) override;
    void ProcessAction(const Core::IGameAction& action) override;

    void LoadTutorial(const TutorialAsset* tutorial);
    void OnRunTutorial();
    void PauseTutorial();
    void ResumeTutorial();
    void HandleGamePause(bool pause);
    void DeactivateDirector();
    Task<> CanPlaceHunters();

    // What the timeline's signals call.
    void OnWaitForContinueInputRecieved();
    void OnWaitForMovementEnded();
    void OnWaitForDialogOpened();
    void OnWaitForNextHunterPhase();
    void OnWaitForNextMorvanePhase();
    void OnWaitForNextCombatRound();
    void OnWaitForPlottingSelectionStarted();
    void OnWaitForCombatEnd();
    void OnNotify(const TimelineMarker& marker);

    /// The player steps back a section or skips one: whatever the step waited for no longer counts.
    void ReturnToPreviousSection();
    void SkipToNextSection();

    const TutorialAsset* CurrentTutorial() const { return _currentTutorial; }
    bool WaitsForContinueInput() const { return _continueListener != 0; }
    /// A step waits for an action of the person's.
    bool WaitsForAction() const { return !_gameActionToWaitFor.empty(); }
    /// The action that the step waits for has been taken and has not yet ended: what it asks on its way, such as a
    /// drawn card's dialog, is the player's to answer.
    bool AwaitedUnderWay() const { return _awaitedUnderWay; }
    bool ShowsPauseButton() const { return _showsPauseButton; }
    /// The game's menu is open, and the lesson waits for it.
    bool GamePaused() const { return _gamePaused; }
    bool BlocksSetup() const { return _blockSetup; }

    /// A person's action was turned away, since the step waits for another.
    Event<> ActionRefused;

private:
    void ClearWait();
    void DropEventWaits();
    void OnWaitForAction(const ActionSignal& signal);
    Task<> WaitForMessages();
    Task<> WaitForContinueInput();
    void WaitForCardAnimationDialogShown();
    void WaitForCardInvokedDialogShown();
    void ContinueInputEventHandler();
    Task<> ResumeWhenGameUnpaused();
    Task<> EndTutorial(EndMarker end);
    Task<> ShowContinueTutorialDialog(std::string next, bool reload);
    Task<> ShowContinueGameDialog();
    bool IsAwaited(const Core::IGameAction& action) const;

    App::IStorage& _storage;
    TutorialDirector& _director;
    InputTrigger& _inputTrigger;
    Hooks _hooks;
    std::string _clickSoundGroup;
    Core::GameState* _gameState = nullptr;
    Core::GameController* _gameController = nullptr;
    const TutorialAsset* _currentTutorial = nullptr;
    std::chrono::steady_clock::time_point _startTimeStamp;

    std::vector<std::string> _allowedGameActions;
    bool _hasAllowedList = false;
    std::string _gameActionToWaitFor;
    TutorialActions _tutorialAction = TutorialActions::None;
    Core::TimePhase _phaseToWaitFor = Core::TimePhase::Day;
    int _messagesToShow = 0;
    bool _waitForActionRequireInput = false;
    /// The awaited action has passed and not yet run to its end.
    bool _awaitedUnderWay = false;
    bool _waitingForMessagesShown = false;
    bool _blockSetup = false;
    bool _gamePaused = false;
    bool _resumeWhenGameUnpaused = false;
    bool _showsPauseButton = false;
    int _continueListener = 0;

    Subscriptions _whileEnabled;
    // The one-shot waits of the signals; each ends itself when its event comes.
    Subscription _movementWait;
    Subscription _dialogWait;
    Subscription _phaseWait;
    Subscription _combatRoundWait;
    Subscription _plottingWait;
    Subscription _combatEndWait;
    Subscription _cardShownWait;
    Subscription _cardInvokedWait;
    Subscription _markers;
    TaskScope _scope;
};
}
