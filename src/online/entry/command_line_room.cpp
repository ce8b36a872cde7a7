/*
 * Takes a machine from its command line into a running online game without the lobby. Once the
 * main menu is up it connects, then joins the named room when the status turns online, and the
 * leader hands out the seats when enough players are there. The start event, not the leader's
 * call, makes each machine load the game. `_joining`, `_setUp` and `_started` let their steps
 * happen once each.
 */
#include "online/entry/command_line_room.h"

#include "app/scene_loading/load_scene_data.h"
#include "controller/log/persistent_game_state.h"
#include "engine/objects/scene.h"
#include "engine/objects/scene_manager.h"
#include "engine/stage.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "online/core/relay_net_service.h"
#include "online/room_setup/room_seats.h"
#include "protocol/room/game_events.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"

#include <algorithm>

namespace Crovask::Online
{
CommandLineRoom::CommandLineRoom(CvkRelayNetService& online, FrontEnd::GameConfigManagementService& handOver,
                                 std::string room, int members, std::string playerName)
    : _online(online), _handOver(handOver), _room(std::move(room)), _members(members)
{
    // Subscribed before the connection is asked for, so the change to online that starts the
    // joining is heard.
    _hearing = _online.AddDelegate(*this);
    _online.SetCurrentSaveVersion(Core::PersistentGameState::CurrentSaveVersion);
    _waiting.Run([this, &playerName] { return ConnectOnceTheTitleIsUp(std::move(playerName)); }).Forget();
}

// The name is taken by value because it must outlive the wait.
Task<> CommandLineRoom::ConnectOnceTheTitleIsUp(std::string playerName)
{
    co_await WaitUntil([] {
        const Engine::Scene* active = Engine::Stage::Current().Scenes().ActiveScene();
        return active && active->Name() == TimelineSceneLoading::SceneNames::MainMenu;
    });
    // A machine started again while its room keeps its seat goes back through the title's offer, which needs the
    // connection closed: the room itself has been closed to joiners since its game began.
    // It stands aside for good: the game that the way back brings is the way back's to start.
    if (const std::optional<RejoinRecord> kept = _online.KeptSeat())
    {
        Log::Info("A seat is kept for this machine in room {}: the title offers the way back", kept->Room);
        _hearing.Reset();
        co_return;
    }
    _online.Connect(playerName, _online.OnlineVersion());
}

CommandLineRoom::~CommandLineRoom() = default;

// `/online` with nothing after it counts as absent, and without a room there is no result. Members
// default to 2; a count that is not a number reads as 0 and is clamped to 1, and a high one to
// `SeatCount`.
std::optional<std::pair<std::string, int>> CommandLineRoom::FromArguments(const std::vector<std::string>& arguments)
{
    const auto after = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = std::ranges::find(arguments, name);
        if (found == arguments.end() || found + 1 == arguments.end())
            return std::nullopt;
        return *(found + 1);
    };
    const std::optional<std::string> room = after("/online");
    if (!room)
        return std::nullopt;
    int members = 2;
    if (const auto count = after("/members"))
        members = std::clamp(std::atoi(count->c_str()), 1, Core::SeatCount);
    return std::pair{*room, members};
}

void CommandLineRoom::OnStatusChanged(OnlineStatus status)
{
    if (status == OnlineStatus::Online && !_joining)
    {
        _joining = true;
        _online.CreateOrJoinPrivateRoom(_room);
    }
}

void CommandLineRoom::RoomJoinError(int error, const std::string& result)
{
    Log::Warning("The room {} cannot be joined: {} {}", _room, error, result);
}

void CommandLineRoom::RoomJoined(CvkRelayRoom& room)
{
    _hearingRoom = room.AddDelegate(*this);
    // The room may already be full enough on joining, for instance when one member is asked for.
    SetUpIfLeading();
}

void CommandLineRoom::SetUpIfLeading()
{
    CvkRelayRoom* room = _online.Room();
    // Returning here changes nothing, so a later call can try again when more players have come or
    // the leader has changed.
    if (_setUp || !room || !room->IsLocalLeader() || room->IsStarted() || room->CurrentState().PlayerCount() < _members)
        return;
    _setUp = true;
    std::vector<CvkNetRoomMember> players;
    // The filter matches the one in `PlayerCount`, so at least `_members` players are found. With
    // one or more asked for, as `FromArguments` ensures, the modulo below never divides by zero.
    std::ranges::copy_if(room->CurrentState().Members, std::back_inserter(players),
                         [](const CvkNetRoomMember& member) { return !member.IsSpectator(); });
    room->SendGameConfigOptions({});
    for (int seat = 0; seat < Core::SeatCount; ++seat)
    {
        // Players take seats in turn, in room order: with two players, seats 0 and 1 go to the
        // first and second, and seat 2 to the first again.
        const CvkNetRoomMember& player = players[static_cast<std::size_t>(seat) % players.size()];
        room->SendPlayerConfigOptions(
            {.Type = Core::PlayerType::Human, .PlayerName = player.Name, .OnlineID = player.Id}, seat);
    }
    // Sent last, because `StartedGame` uses only the rules and seats that came before it.
    room->StartGame();
}

// The leader comes through here too, when his own start returns from the relay, so he builds his
// game from the same event as the others.
void CommandLineRoom::OnGameStarted(const GameStartEvent& start)
{
    CvkRelayRoom* room = _online.Room();
    if (_started || !room)
        return;
    _started = true;
    Log::Info("Starting the online game of room {}", _room);
    _handOver.CurrentSlot.clear();
    // The leader gives every seat before he starts, so no seat is left as the room began it.
    _handOver.PushConfig(room->StartedGame(start, _room, InitialRoomGame({})));
    FrontEnd::GameLauncher::LoadGameScene();
}
}
