/*
 * Takes a game from the placements to the request to leave. The hunters are placed first, in seat
 * order, then Morvane, and after that rounds follow one another until the controller reports that
 * the game has ended. A log that already stands at its game-over marker skips the rounds and goes
 * straight to the ending, which shows the result, announces it and deletes the last save.
 */
#include "controller/flow/game_flow.h"

#include "actions/movement/placement_actions.h"
#include "ai/ai_delegate.h"
#include "controller/flow/round_flow.h"
#include "controller/game_controller.h"
#include "controller/game_services.h"
#include "controller/game_setup_data.h"
#include "controller/log/action_pipeline.h"
#include "controller/log/autosave.h"
#include "controller/remote/remote_play.h"
#include "controller/ui_delegate.h"
#include "controller/view_events.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "state/events/player_events.h"
#include "state/game_state.h"
#include "state/log_markers.h"

namespace Crovask::Core
{
namespace
{
Task<> PlaceAtDefaultLocation(int seat, GameState& state, GameController& controller)
{
    const CVKNode* node = state.Pathfinding.GetNodeFromMetaData(controller.Setup().DefaultLocations[seat]);
    // The node is dereferenced on the next line, so a null one has to be ruled out first.
    Require(node != nullptr, "The default location of seat {} is not on the map", seat);
    co_await controller.EnqueueAction(HunterPlacementAction(seat, node->ID));
}

Task<> WaitForHunterPlacement(int seat, GameState& state, GameController& controller)
{
    co_await NextFrame();
    if (co_await controller.IsGameLoaded())
    {
        co_await controller.UIDelegate().SetupSetupPhase(seat);
        co_await TutorialEvents::RequestCanPlaceHunters();
    }
    // Without free placement nobody is asked: the human and the computer branch both enqueue the
    // seat's default location.
    const bool free = state.Config.AdvancedRules.FreePlacement;
    const auto placeAtDefault = [&] { return PlaceAtDefaultLocation(seat, state, controller); };
    // The callbacks refer to locals of this coroutine, which stay alive because `Decide` is
    // awaited here. `isOffered` turns down a Morvane placement, which would otherwise pass for a
    // hunter's.
    co_await controller.Decide<HunterPlacementAction>(
        seat,
        {.human = [&](IUIDelegate& view) { return free ? view.ChooseHunterStartingLocation(seat) : placeAtDefault(); },
         .computer =
             [&] {
                 return free ? AI::AIDelegate::HunterChooseStartingLocation(seat, state, controller) : placeAtDefault();
             },
         .isOffered = [](const auto& placement) { return !IsA<MorvanePlacementAction>(placement); },
         .showsWaiting = false});
}

// There is no default here: Morvane's location is chosen whatever `FreePlacement` says.
Task<> WaitForMorvanePlacement(GameState& state, GameController& controller)
{
    if (co_await controller.IsGameLoaded())
        co_await controller.UIDelegate().SetupSetupPhase(MorvaneSeat);
    co_await controller.Decide<MorvanePlacementAction>(
        MorvaneSeat,
        {.human = [](IUIDelegate& view) { return view.ChooseMorvaneStartingLocation(MorvaneSeat); },
         .computer = [&] { return AI::AIDelegate::ChooseMorvaneStartingLocation(MorvaneSeat, state, controller); },
         .showsWaiting = false});
}

// A null action means that nothing is left to process, and the rounds are then played as usual.
bool LogStandsAtGameOver(const GameController& controller)
{
    const ActionPtr next = controller.GetNextUnprocessedAction();
    return next && IsA<GameOverMarker>(*next);
}

Task<> DoRoundRunning(GameState& state, GameController& controller)
{
    // At least one round runs before the end of the game is tested for.
    do
    {
        co_await RunRound(state, controller);
        co_await controller.Pipeline().HandOverIfDue();
        co_await controller.PauseOrExitIfRequired();
    } while (!controller.EndGameCriteriaMet());

    if (RemotePlay* remote = controller.Remote())
        remote->AnnounceGameOver();
    // The marker bypasses the pipeline and is never run, so saves hold it with the UID -1.
    GameActionLog& log = controller.Pipeline().ActionLog();
    // Reads the last entry, so the log must not be empty. A log that already ends in the marker
    // gets no second one.
    if (!IsA<GameOverMarker>(*log.Actions().back().Action))
        log.Enqueue(std::make_shared<GameOverMarker>());
}

/// True when the hunters have won. Full influence wins even for a dead Morvane.
Task<bool> ShowVictory(GameState& state, GameController& controller)
{
    if (state.Influence == GameConfig::MAX_INFLUENCE)
    {
        co_await controller.UIDelegate().DoMorvaneVictory();
        co_return false;
    }
    // False does not always mean that Morvane has won: with his health above 0 and influence below
    // the maximum, neither victory is shown.
    if (state.MorvanePlayer().Health() > 0)
        co_return false;
    PlayerEvents::OnPlayerDeath(state.MorvanePlayer());
    co_await controller.UIDelegate().DoHunterVictory();
    co_return true;
}

void AnnounceOutcome(bool hunterVictory, GameState& state, const GameController& controller)
{
    // With humans at this machine on both sides, either result counts as a local victory.
    const bool localVictory =
        hunterVictory ? controller.Seating().IsAnyHunterLocalHuman() : controller.IsLocalHuman(MorvaneSeat);
    PlayerList players;
    std::string summary;
    for (Player& player : state.Players)
    {
        players.push_back(&player);
        summary += fmt::format("\n{}. Health: {}. Bite: {}", player.CharacterSheetData().Name, player.Health(),
                               player.BiteCount());
    }
    PlayerEvents::OnGameEndOutcome(localVictory, hunterVictory, players, state.Config);
    Log::Warning("Finished! Influence {}{}", state.Influence, summary);
}

Task<> EndGame(GameState& state, GameController& controller)
{
    if (controller.Services().ShouldSaveDevGame)
        controller.Saves().SaveGame(state.Config.SanitisedGameID());
    const bool hunterVictory = co_await ShowVictory(state, controller);
    // Set only after the victory display has been awaited, so anything that reads the flag
    // meanwhile still finds the game running.
    controller.GameOver = true;
    AnnounceOutcome(hunterVictory, state, controller);
    controller.Saves().DeleteLastSave();
    GameEvents::OnGameEnd();
    // Comes last, when the outcome has been announced and the save deleted.
    GameEvents::RequestGameExit(GameEvents::ExitMode::Complete);
}
}

Task<> RunGame(GameState& state, GameController& controller)
{
    if (state.Config.GameType == GameConfig::eGameType::Tutorial)
    {
        Log::Info("**** Tutorial Running");
        TutorialEvents::RequestRun();
    }

    for (int seat = 0; seat < HunterCount; ++seat)
        co_await WaitForHunterPlacement(seat, state, controller);
    co_await WaitForMorvanePlacement(state, controller);
    // The flag drops before the event is raised, so listeners already find the setup finished.
    state.SetSetupPhase(false);
    GameEvents::OnSetupComplete();
    co_await controller.Pipeline().HandOverIfDue();

    // The ending still runs for a finished log, so its result is shown again.
    if (!LogStandsAtGameOver(controller))
        co_await DoRoundRunning(state, controller);
    co_await EndGame(state, controller);
}
}
