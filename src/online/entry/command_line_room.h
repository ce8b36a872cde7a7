#pragma once

#include "online/core/net_contracts.h"
#include "runtime/task.h"
#include "runtime/task_scope.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Crovask::FrontEnd
{
class GameConfigManagementService;
}

namespace Crovask::Online
{
class CvkRelayNetService;

/// Takes this machine into an online game from the command line, until the lobby's screens lead there:
/// `/online ROOM /members N` joins the private room ROOM (making it if need be), and once N players are in it, its
/// leader gives the seats to them in turn and starts. Every machine then plays its seats in the game scene. It goes to
/// the room once the title is up: a game scene loaded behind the splash was put away by the title as the boot ended.
/// A machine that a started game keeps a seat for does not go: the title offers it the way back into that seat.
class CommandLineRoom final : IConnectionDelegate, ICvkRoomDelegate
{
public:
    CommandLineRoom(CvkRelayNetService& online, FrontEnd::GameConfigManagementService& handOver, std::string room,
                    int members, std::string playerName);
    ~CommandLineRoom() override;

    /// The room named by the arguments, if they name one, and how many players to wait for (2 when not said).
    static std::optional<std::pair<std::string, int>> FromArguments(const std::vector<std::string>& arguments);

private:
    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoined(CvkRelayRoom& room) override;
    void RoomJoinError(int error, const std::string& result) override;
    void OnMemberJoined(const CvkNetRoomMember&) override { SetUpIfLeading(); }
    void OnMemberList(const std::vector<CvkNetRoomMember>&) override { SetUpIfLeading(); }
    void OnGameStarted(const GameStartEvent& start) override;
    void SetUpIfLeading();
    Task<> ConnectOnceTheTitleIsUp(std::string playerName);

    CvkRelayNetService& _online;
    FrontEnd::GameConfigManagementService& _handOver;
    std::string _room;
    int _members;
    bool _joining = false;
    bool _setUp = false;
    bool _started = false;
    /// Last, so that they end first.
    Subscription _hearing;
    Subscription _hearingRoom;
    TaskScope _waiting;
};
}
