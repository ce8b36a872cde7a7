#include "controller/game_controller.h"

#include "controller/flow/game_flow.h"
#include "controller/game_services.h"
#include "controller/game_setup_data.h"
#include "controller/log/action_pipeline.h"
#include "controller/log/autosave.h"
#include "controller/log/persistent_game_state.h"
#include "controller/morvane_markers.h"
#include "controller/null_ui_delegate.h"
#include "controller/remote/remote_play.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core
{
namespace
{
IGameRoom* RoomOf(const GameState& state, const GameServices& services)
{
    Require(!state.IsOnlineGame() || services.Room, "An online game cannot be played without its room");
    return state.IsOnlineGame() ? services.Room : nullptr;
}

/// This machine has sent an action that reaches its log only with the room's echo, a frame or more later.
bool AwaitsOwnEcho(const GameController& controller)
{
    const RemotePlay* remote = controller.Remote();
    return controller.Pipeline().ActionLog().IsEmpty() && remote && remote->AwaitsConfirmation();
}

Task<> WaitForOwnEcho(GameController& controller)
{
    while (AwaitsOwnEcho(controller))
    {
        co_await NextFrame();
        co_await controller.PauseOrExitIfRequired();
        co_await controller.Remote()->NetPump();
    }
}

Task<> ProcessAfterOwnEcho(GameController& controller)
{
    co_await WaitForOwnEcho(controller);
    co_await controller.Pipeline().ProcessQueuedAction();
}

Task<bool> IsLoadedAfterHandOver(GameController& controller)
{
    co_await controller.Pipeline().HandOverIfDue();
    co_return !controller.State().Preloading;
}
}

GameController::GameController(GameState& state, PersistentGameState& record, const GameSetupData& setup,
                               const GameServices& services)
    : _state(state),
      _record(record),
      _setup(setup),
      _services(services),
      _view(&NullUIDelegate::Instance()),
      _seating(state, RoomOf(state, services)),
      _saves(std::make_unique<Autosave>(record, services)),
      _pipeline(std::make_unique<ActionPipeline>(record.ActionLog, *this)),
      _road(*this),
      _markers(std::make_unique<MorvaneMarkers>(record, *this))
{
    Require(services.Chance != nullptr, "The computer has no source of chance");
    for (const int nodeId : record.MorvaneMarkerNodeIds)
        state.RequireNode(nodeId);
    for (Player& player : state.Players)
        player.SetGameController(*this);
    for (const auto& [card, count] : setup.DefaultHunterCombatCards)
    {
        for (int copy = 0; copy < count; ++copy)
            _defaultHunterCombatCards.push_back(state.ItemCards.CreateCard(*card));
    }
    if (state.IsOnlineGame())
        _remote = std::make_unique<RemotePlay>(*services.Room, *this);
}

GameController::~GameController() = default;

int GameController::SaveVersion() const
{
    return _record.SaveVersion;
}

AI::IChance& GameController::AIChance() const
{
    return *_services.Chance;
}

Task<bool> GameController::EnqueueAction(ActionPtr action)
{
    return _pipeline->EnqueueAction(std::move(action));
}

Task<bool> GameController::EnqueueTurn(ActionPtr action)
{
    return _pipeline->EnqueueTurn(std::move(action));
}

void GameController::BecomeLocalGame()
{
    const std::string id = GameConfig::NewGameID();
    for (GameConfig* config : {&_state.Config, &_record.Config})
    {
        config->GameType = GameConfig::eGameType::Local;
        config->GameID = id;
    }
}

Task<> GameController::ProcessActionImmediate()
{
    // Every entry of a replay runs through here, and none waits for an echo: it takes no frame of its own.
    if (!AwaitsOwnEcho(*this))
        return _pipeline->ProcessQueuedAction();
    return ProcessAfterOwnEcho(*this);
}

Task<bool> GameController::ProcessEnqueuedActionImmediate()
{
    // Another entry can come first at the place of this machine's action, such as one that the room kept from this
    // machine's own game before its process was lost. Run here, that entry would run inside the step that sent the
    // action, which goes on as if its own action had run, and away from the loop that looks at what ends a phase.
    const GameActionLog& log = _pipeline->ActionLog();
    const ActionPtr sent = _remote && log.IsEmpty() ? _remote->AwaitedAction() : nullptr;
    co_await AwaitOwnEcho();
    if (_remote && log.IsEmpty())
        co_return false;
    const JsonOptions compact{.Indented = false};
    if (sent && WriteJson(log.Peek(), compact) != WriteJson(sent, compact))
        co_return false;
    co_await _pipeline->ProcessQueuedAction();
    co_return true;
}

Task<> GameController::AwaitOwnEcho()
{
    return AwaitsOwnEcho(*this) ? WaitForOwnEcho(*this) : Task<>::Completed();
}

ActionPtr GameController::GetNextUnprocessedAction(int offset) const
{
    return _record.ActionLog.GetLastAction(offset + 1);
}

ActionPtr GameController::GetLastProcessedAction(int offset) const
{
    return _record.ActionLog.GetLastAction(-offset);
}

Task<bool> GameController::IsGameLoaded()
{
    // Asked at every turn of a replay, which hands over only once.
    if (!_pipeline->ShouldBailFromLoading())
        return Task<bool>::FromResult(!_state.Preloading);
    return IsLoadedAfterHandOver(*this);
}

Task<> GameController::PauseOrExitIfRequired()
{
    return _pipeline->PauseOrExitIfRequired();
}

Task<> GameController::PreloadGame(IUIDelegate& view, HashLoadMode hashMode, Step handOver)
{
    _pipeline->BeginReplay(hashMode, std::move(handOver));
    try
    {
        co_await SetDelegate(view);
        co_await RunGame(_state, *this);
    }
    catch (const ExitGameException&)
    {
        Log::Info("Caught exit game exception. Exiting normally.");
    }
}

Task<> GameController::SetDelegate(IUIDelegate& view)
{
    _view = &view;
    co_await view.MountRoutine(_state, *this);
    if (MidTradeMount)
        MidTradeMount();
}

void GameController::Destroy()
{
    _pipeline->ShouldExit = true;
    _saves->Flush();
    _saves->Close();
}

void GameController::ReassignSeat(int seat, PlayerType type)
{
    _state.PlayerAt(seat).Config.ReassignOnlinePlayer(type, false, std::nullopt, 0);
    _record.Config.Players[seat].ReassignOnlinePlayer(type, false, std::nullopt, 0);
}

bool GameController::EndGameCriteriaMet() const
{
    return _state.Influence == GameConfig::MAX_INFLUENCE || _state.MorvanePlayer().Health() <= 0;
}

bool GameController::IsVampire(const EncounterCardData& encounter) const
{
    return Contains(_setup.VampireEncounterCards, &encounter);
}
}
