/*
 * Runs a lesson's timeline in step with the game. The director's markers arrive in OnNotify, which
 * pauses the timeline and sets up a wait; an event, the player's input or an action then lets it
 * go on, mostly through ResumeTutorial, which also clears the action wait. For a step that awaits
 * an action, CanQueueAction is the gate before the log and ProcessAction the follow-up, and both
 * read the fields that OnWaitForAction has set. Enable and Disable bound the listening, and Init
 * supplies the game. An end marker leads to EndTutorial and to the question of what to play next.
 */
#include "local_player/tutorial/tutorial_controller.h"

#include "actions/morvane/morvane_move_action.h"
#include "controller/game_controller.h"
#include "controller/view_events.h"
#include "game_screen/events/ui_events.h"
#include "local_player/tutorial/tutorial_progress.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "state/events/game_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"
#include "state/log_markers.h"
#include "ui_toolkit/audio/audio_manager.h"

#include <algorithm>

namespace Crovask::Tutorials
{
using namespace Core;
using Gameplay::UIEvents;

namespace
{
/// Between loading a next lesson into the running game and starting it.
constexpr Seconds NextTutorialDelay{0.1};

// The registered name of the action's type, the form in which the gate compares an action with the
// strings that a signal carries.
std::string TypeOf(const IGameAction& action)
{
    return std::string(IGameAction::Types().NameOf(action));
}
}

TutorialController::TutorialController(App::IStorage& storage, TutorialDirector& director, InputTrigger& inputTrigger,
                                       Hooks hooks)
    : _storage(storage), _director(director), _inputTrigger(inputTrigger), _hooks(std::move(hooks))
{}

TutorialController::~TutorialController()
{
    // Subscriptions and started tasks capture this. Disable also calls the input trigger, so the
    // trigger must outlive the controller.
    Disable();
}

void TutorialController::Enable(const TutorialAsset* lesson)
{
    // In an ordinary game nothing is handed over, and the controller stands idle.
    if (lesson)
        LoadTutorial(lesson);
    _whileEnabled += TutorialEvents::Run.Subscribe(this, &TutorialController::OnRunTutorial);
    _whileEnabled += TutorialEvents::ContinueRequest.Subscribe(this, &TutorialController::ResumeTutorial);
    _whileEnabled += TutorialEvents::PauseRequest.Subscribe(this, &TutorialController::PauseTutorial);
    _whileEnabled += TutorialEvents::CanPlaceHunters.Subscribe(this, &TutorialController::CanPlaceHunters);
    _whileEnabled += GameEvents::RequestPause.Subscribe(this, &TutorialController::HandleGamePause);
    _markers = _director.MarkerPassed.Subscribe(this, &TutorialController::OnNotify);
}

void TutorialController::Disable()
{
    _whileEnabled.Clear();
    _markers.Reset();
    DropEventWaits();
    // Covers the tasks started through _scope, such as an open question or the wait for the menu
    // to close. Tasks returned to a caller, such as that of CanQueueAction, are not among them.
    _scope.Cancel();
}

void TutorialController::Init(GameState& state, GameController& controller)
{
    // Both are borrowed and null until this call, which is why their users check them first.
    _gameState = &state;
    _gameController = &controller;
}

// -- Loading and running ----------------------------------------------------------------------------------------------

void TutorialController::LoadTutorial(const TutorialAsset* tutorial)
{
    // A null lesson changes nothing: the one loaded before stays current.
    if (!tutorial)
        return Log::Warning("[CVKTutorialController] Tutorial asset to load is null");
    Log::Info("Loading tutorial {}", tutorial->Name);
    _director.SetPlayable(tutorial->MasterTimeline);
    // Only the pointer is kept, so the lesson must live until it is replaced or DeactivateDirector
    // drops it.
    _currentTutorial = tutorial;
    _blockSetup = tutorial->BlockSetup;
}

void TutorialController::OnRunTutorial()
{
    if (!_currentTutorial)
        return;
    _showsPauseButton = true;
    _startTimeStamp = std::chrono::steady_clock::now();
    _director.TutorialPlay();
    TutorialEvents::OnStarted(_currentTutorial->Name);
}

void TutorialController::PauseTutorial()
{
    _director.TutorialPause();
}

void TutorialController::ResumeTutorial()
{
    // A wait that ends after DeactivateDirector has no lesson to go on with and changes nothing.
    if (!_currentTutorial)
        return;
    _director.TutorialResume();
    ClearWait();
    TutorialEvents::OnResume();
}

// Forgets the awaited action and everything that belongs to it. _messagesToShow is left alone on
// purpose: WaitForMessages resumes the lesson first, which comes through here, and counts the
// messages afterwards.
void TutorialController::ClearWait()
{
    _awaitedUnderWay = false;
    _waitForActionRequireInput = false;
    _allowedGameActions.clear();
    _hasAllowedList = false;
    _gameActionToWaitFor.clear();
    _tutorialAction = TutorialActions::None;
}

void TutorialController::HandleGamePause(bool pause)
{
    _gamePaused = pause;
    if (pause)
    {
        // Remembers whether the timeline was moving. A lesson that already stood at a step when
        // the menu opened must still stand there when it closes; one that was talking goes on.
        _resumeWhenGameUnpaused = _director.IsTutorialRunning();
        _director.TutorialPause();
    }
    else if (_resumeWhenGameUnpaused)
    {
        _director.TutorialResume();
    }
}

Task<> TutorialController::ResumeWhenGameUnpaused()
{
    // An action may finish while the menu is open; the lesson must not start talking behind it.
    while (_gamePaused)
        co_await NextFrame();
    ResumeTutorial();
}

void TutorialController::DeactivateDirector()
{
    _director.TutorialStop();
    _currentTutorial = nullptr;
}

Task<> TutorialController::CanPlaceHunters()
{
    // Holds the caller back, looking again each frame, until a lesson without BlockSetup is loaded
    // or the question about playing on has been answered.
    while (_blockSetup)
        co_await NextFrame();
}

// -- The gate ---------------------------------------------------------------------------------------------------------

bool TutorialController::IsAwaited(const IGameAction& action) const
{
    if (_gameActionToWaitFor.empty())
        return false;
    if (TypeOf(action) == _gameActionToWaitFor)
        return true;
    // Morvane's move is one press of the bar, by road or by sea as the place he picks decides: a step that awaits his
    // move takes either.
    static const std::string anyMorvaneMove = TypeOf(GameActions::MorvaneMoveAction());
    // The cast also takes types derived from MorvaneMoveAction. It does not work the other way
    // round: a step that names a derived type takes that type alone.
    return _gameActionToWaitFor == anyMorvaneMove && dynamic_cast<const GameActions::MorvaneMoveAction*>(&action);
}

// Decides whether an action may enter the log: true lets it in, false turns it away, and until the
// task ends the action is held. The order of the checks matters, since each one assumes that those
// before it did not apply.
Task<bool> TutorialController::CanQueueAction(ActionPtr action)
{
    // Checked before the loop, so that the end of a phase is neither held while the lesson talks
    // nor turned away by a step.
    if (dynamic_cast<const PhaseConcludedMarker*>(action.get()))
        co_return true;
    // What is proposed while the lesson is talking waits until it stops at a step.
    while (_director.IsTutorialRunning())
        co_await NextFrame();

    // The awaited action is running, and what it asks on its way (a card's choice, the move that a card gives) is part
    // of it: held back, it would keep the awaited action from ever ending.
    if (_awaitedUnderWay)
        co_return true;
    const std::string type = TypeOf(*action);
    // An action from the allowed list passes without resuming the timeline here.
    if (!_gameActionToWaitFor.empty() && _hasAllowedList &&
        std::ranges::find(_allowedGameActions, type) != _allowedGameActions.end())
        co_return true;

    if (IsAwaited(*action))
    {
        // The modes differ in what comes first. WaitUntilActionProcessed lets the action run and
        // leaves the wait fields set, since ProcessAction needs them to recognise it. ShowMessages
        // holds the action until its messages have been read. The two card modes let it pass at
        // once and start the messages when the card's dialog reports that the card is shown.
        switch (_tutorialAction)
        {
        case TutorialActions::WaitUntilActionProcessed: _awaitedUnderWay = true; co_return true;
        case TutorialActions::ShowMessages: co_await WaitForMessages(); co_return true;
        case TutorialActions::ShowMessagesOnCardAnimationDialog: WaitForCardAnimationDialogShown(); co_return true;
        case TutorialActions::ShowMessagesOnCardInvokedDialog: WaitForCardInvokedDialogShown(); co_return true;
        case TutorialActions::None: break;
        }
        if (_waitForActionRequireInput)
            co_await WaitForContinueInput();
        else
            ResumeTutorial();
        co_return true;
    }

    // The timeline stands still but for something other than an action, such as the player's
    // input, so play is not restricted.
    if (_gameActionToWaitFor.empty())
        co_return true;
    // The NoSeat test comes first because PlayerAt needs a real seat. Other refused actions are
    // turned away without a log line or ActionRefused.
    const bool byPerson =
        action->PlayerIdx != NoSeat && _gameState && _gameState->PlayerAt(action->PlayerIdx).IsLocalHuman();
    if (byPerson)
    {
        Log::Info("The lesson waits for {} and turns away {}", _gameActionToWaitFor, type);
        ActionRefused.Raise();
    }
    co_return false;
}

void TutorialController::ProcessAction(const IGameAction& action)
{
    // In the other modes the gate has already dealt with the step.
    if (!IsAwaited(action) || _tutorialAction != TutorialActions::WaitUntilActionProcessed)
        return;
    _awaitedUnderWay = false;
    if (_waitForActionRequireInput)
        OnWaitForContinueInputRecieved();
    else
        _scope.Run([this] { return ResumeWhenGameUnpaused(); }).Forget();
}

// -- Messages and continue input --------------------------------------------------------------------------------------

Task<> TutorialController::WaitForMessages()
{
    if (_waitForActionRequireInput)
        co_await WaitForContinueInput();
    else
        ResumeTutorial();
    // Set only after the lesson has gone on, so the input that WaitForContinueInput takes resumes
    // the step and is not counted as a message. With _messagesToShow at 2, two further inputs
    // bring it to 0 and end the loop.
    _waitingForMessagesShown = true;
    while (_messagesToShow > 0)
        co_await NextFrame();
    _waitingForMessagesShown = false;
}

Task<> TutorialController::WaitForContinueInput()
{
    OnWaitForContinueInputRecieved();
    // Relies on the pause made by the call above; with the timeline still moving, the loop would
    // end at once.
    while (!_director.IsTutorialRunning())
        co_await NextFrame();
}

void TutorialController::OnWaitForContinueInputRecieved()
{
    if (!_currentTutorial)
        return;
    _director.TutorialPause();
    // 0 means that no listener is registered. A second request while one is waiting keeps that
    // one, so a single input is not handled twice.
    if (_continueListener == 0)
        _continueListener = _inputTrigger.RegisterInputEventListener([this] { ContinueInputEventHandler(); });
}

void TutorialController::ContinueInputEventHandler()
{
    // Input while the menu is open is ignored and the listener stays, so the step still waits
    // afterwards.
    if (_gamePaused)
        return;
    // The id is zeroed before the timeline goes on, so that the next marker that wants input can
    // register anew.
    _inputTrigger.UnregisterInputEventListener(std::exchange(_continueListener, 0));
    if (!_clickSoundGroup.empty())
        UI::PlaySound(_clickSoundGroup, 1);
    if (_waitingForMessagesShown)
    {
        // Between messages only the director resumes: the step is not over, so neither ClearWait
        // nor the resume event belongs here.
        --_messagesToShow;
        _director.TutorialResume();
    }
    else
    {
        ResumeTutorial();
    }
}

void TutorialController::WaitForCardAnimationDialogShown()
{
    // Returns the messages' task to the raiser, while the invoked dialog's handler below starts it
    // in _scope and gives its raiser nothing to wait for.
    _cardShownWait = UIEvents::CardAnimationDialogCardShown.Subscribe([this]() -> Task<> {
        _cardShownWait.Reset();
        return WaitForMessages();
    });
}

void TutorialController::WaitForCardInvokedDialogShown()
{
    _cardInvokedWait = UIEvents::CardInvokedDialogCardShown.Subscribe([this] {
        _cardInvokedWait.Reset();
        _scope.Run([this] { return WaitForMessages(); }).Forget();
    });
}

// -- The other waits --------------------------------------------------------------------------------------------------

void TutorialController::OnWaitForMovementEnded()
{
    _director.TutorialPause();
    // Any player's movement counts. Its end does not resume the lesson by itself; the player still
    // has to give the input to go on.
    _movementWait = PlayerEvents::PlayerMovementEnded.Subscribe([this](Player&) {
        _movementWait.Reset();
        OnWaitForContinueInputRecieved();
    });
}

void TutorialController::OnWaitForDialogOpened()
{
    _director.TutorialPause();
    _dialogWait = UIEvents::DialogOpened.Subscribe([this](bool, QQuickItem*) {
        _dialogWait.Reset();
        ResumeTutorial();
    });
}

void TutorialController::OnWaitForNextHunterPhase()
{
    if (!_currentTutorial || !_gameState)
        return;
    const TimePhase phase = _gameState->Turn.Phase;
    // Day and Dusk lead to Night, anything else to Day, so a step met in Morvane's phase waits for
    // Day. While Preloading only Dusk leads to Night, and a step met in Day then waits for Day
    // itself.
    const bool toNight =
        _gameState->Preloading ? phase == TimePhase::Dusk : phase == TimePhase::Day || phase == TimePhase::Dusk;
    _phaseToWaitFor = toNight ? TimePhase::Night : TimePhase::Day;
    _director.TutorialPause();
    _phaseWait = UIEvents::PhaseUpdatedAnimationComplete.Subscribe([this](TimePhase reached) {
        // Other phases that finish their animation on the way leave the wait in place.
        if (reached != _phaseToWaitFor)
            return;
        _phaseWait.Reset();
        ResumeTutorial();
    });
}

void TutorialController::OnWaitForNextMorvanePhase()
{
    if (!_currentTutorial)
        return;
    _director.TutorialPause();
    // Shares _phaseWait with the hunter phases, so one phase wait stands at a time. The target is
    // fixed, so no game state is needed.
    _phaseWait = UIEvents::PhaseUpdatedAnimationComplete.Subscribe([this](TimePhase reached) {
        if (reached != TimePhase::Morvane)
            return;
        _phaseWait.Reset();
        ResumeTutorial();
    });
}

void TutorialController::OnWaitForNextCombatRound()
{
    _director.TutorialPause();
    _combatRoundWait = CombatEvents::CombatRoundStart.Subscribe([this] {
        _combatRoundWait.Reset();
        ResumeTutorial();
    });
}

void TutorialController::OnWaitForPlottingSelectionStarted()
{
    _director.TutorialPause();
    _plottingWait = CombatEvents::PlottingSelectionStarted.Subscribe([this] {
        _plottingWait.Reset();
        ResumeTutorial();
    });
}

void TutorialController::OnWaitForCombatEnd()
{
    _director.TutorialPause();
    _combatEndWait = UIEvents::CombatEnd.Subscribe([this] {
        _combatEndWait.Reset();
        ResumeTutorial();
    });
}

void TutorialController::DropEventWaits()
{
    // Each one-shot wait has to be listed here. One left out would survive a jump between sections
    // and resume the lesson at a step that never asked for it.
    for (Subscription* wait : {&_movementWait, &_dialogWait, &_phaseWait, &_combatRoundWait, &_plottingWait,
                               &_combatEndWait, &_cardShownWait, &_cardInvokedWait})
        wait->Reset();
    _inputTrigger.UnregisterInputEventListener(std::exchange(_continueListener, 0));
}

void TutorialController::ReturnToPreviousSection()
{
    DropEventWaits();
    ClearWait();
    // Zero also ends a WaitForMessages still in progress, so the action it holds is let through.
    // The jump itself comes last, after the old step's waits are gone.
    _messagesToShow = 0;
    _director.ReturnToPreviousSection();
}

void TutorialController::SkipToNextSection()
{
    DropEventWaits();
    ClearWait();
    _messagesToShow = 0;
    _director.SkipToNextSection();
}

// -- The timeline's markers -------------------------------------------------------------------------------------------

void TutorialController::OnWaitForAction(const ActionSignal& signal)
{
    // The fields are filled before the pause at the end: the gate holds actions while the timeline
    // runs, and once it stops it must find the whole step described. With an empty allowed list,
    // the awaited action is the only one the list adds nothing to.
    _gameActionToWaitFor = signal.ActionType();
    _tutorialAction = signal.Mode;
    _messagesToShow = signal.NumMessages;
    _waitForActionRequireInput = signal.RequireInputToContinue;
    _allowedGameActions = signal.AllowedActions();
    _hasAllowedList = true;
    _director.TutorialPause();
}

void TutorialController::OnNotify(const TimelineMarker& marker)
{
    if (const auto* signal = std::get_if<ActionSignal>(&marker.What))
        return OnWaitForAction(*signal);
    if (const auto* end = std::get_if<EndMarker>(&marker.What))
    {
        // The marker is copied into the lambda and passed on by value, because EndTutorial goes on
        // after this reference may have gone.
        _scope.Run([this, end = *end] { return EndTutorial(end); }).Forget();
        return;
    }
    // A switch of timelines is the receiver's, beside this controller.
    const auto* wait = std::get_if<WaitSignal>(&marker.What);
    if (!wait)
        return;
    switch (wait->Kind)
    {
    case TutorialWait::ContinueInput: return OnWaitForContinueInputRecieved();
    case TutorialWait::MovementEnded: return OnWaitForMovementEnded();
    case TutorialWait::DialogOpened: return OnWaitForDialogOpened();
    case TutorialWait::NextHunterPhase: return OnWaitForNextHunterPhase();
    case TutorialWait::NextMorvanePhase: return OnWaitForNextMorvanePhase();
    case TutorialWait::NextCombatRound: return OnWaitForNextCombatRound();
    case TutorialWait::PlottingSelectionStarted: return OnWaitForPlottingSelectionStarted();
    case TutorialWait::CombatEnd: return OnWaitForCombatEnd();
    }
}

// -- The end ----------------------------------------------------------------------------------------------------------

Task<> TutorialController::EndTutorial(EndMarker end)
{
    // Copied before the first co_await, after which the current lesson may be another or none.
    const std::string name = _currentTutorial ? _currentTutorial->Name : std::string();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - _startTimeStamp;
    TutorialEvents::OnCompleted(name, taken.count());
    TutorialProgress::Record(_storage, name);

    // Whatever the last step waited for is over, so nothing holds the marker back. The flow runs it as it runs every
    // turn action, once it comes to the log: running it here too would run the next entry, or fail on none.
    ClearWait();
    auto marker = std::make_shared<TutorialOverMarker>();
    if (_gameController)
        co_await _gameController->EnqueueAction(marker);
    _showsPauseButton = false;

    if (!end.NextTutorial.empty())
    {
        // The question runs as a task of its own, so this one can finish while the player decides.
        // The lesson stays loaded until the answer replaces or drops it.
        _scope.Run([this, end] { return ShowContinueTutorialDialog(end.NextTutorial, end.ReloadRequired); }).Forget();
        co_return;
    }
    _scope.Run([this] { return ShowContinueGameDialog(); }).Forget();
    // With no next lesson the director stops at once, while the question is still open.
    DeactivateDirector();
}

Task<> TutorialController::ShowContinueTutorialDialog(std::string next, bool reload)
{
    const bool goOn = co_await _hooks.AskYesNo("tutorials_continue");
    if (goOn && reload)
    {
        // The running game is declared over before the fresh one is started.
        GameEvents::OnGameEnd();
        _hooks.StartLessonAfresh(next);
    }
    else if (goOn)
    {
        LoadTutorial(_hooks.FindLesson(next));
        co_await Delay(NextTutorialDelay);
        TutorialEvents::RequestRun();
    }
    else
    {
        DeactivateDirector();
        // Declining the next lesson leads to the same question as a lesson without a successor.
        co_await ShowContinueGameDialog();
    }
}

Task<> TutorialController::ShowContinueGameDialog()
{
    const bool playOn = co_await _hooks.AskYesNo("tutorials_continue_game");
    if (playOn)
    {
        // The game becomes a local one before the continue event goes out, so its listeners
        // already find it changed.
        if (_gameController)
            _gameController->BecomeLocalGame();
        TutorialEvents::OnContinueGame();
        DeactivateDirector();
    }
    else
    {
        GameEvents::RequestGameExit(GameEvents::ExitMode::Quit);
    }
    // Reached after either answer, and it releases whoever still waits in CanPlaceHunters.
    _blockSetup = false;
}
}
