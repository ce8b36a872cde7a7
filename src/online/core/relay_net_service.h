#pragma once

#include "online/core/listeners.h"
#include "online/core/net_contracts.h"
#include "online/core/online_game_room.h"
#include "online/core/rejoin_record.h"
#include "online/core/relay_client.h"
#include "online/core/relay_room.h"
#include "online/core/room_requests.h"
#include "runtime/scheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Crovask::Online
{
/// The net service over our own relay: it connects, makes and joins rooms with the game's sizes and time-to-live rules,
/// owns the room object of the last join, and tells its delegates of everything in the order in which they came.
///
/// The member id that it publishes is made up afresh for each run of the program: it names the member in the room and
/// proves nothing, so no account's id or credential ever reaches the other members.
class CvkRelayNetService final : public INetService, private IRelayCallbacks
{
public:
    /// `serverAddress` gives the server's address at each connect, such as "ws://127.0.0.1:7480".
    explicit CvkRelayNetService(std::function<std::string()> serverAddress, bool isPublicBuild = false);
    ~CvkRelayNetService() override;

    static constexpr const char* OnlineVersionPublic = "cvk1";
    static constexpr const char* OnlineVersionDevelopment = "cvk-dev0";
    std::string OnlineVersion() const { return _isPublicBuild ? OnlineVersionPublic : OnlineVersionDevelopment; }

    void Initialize();
    /// Delivers the relay's news of the last frame.
    void Tick();

    void Connect(const std::string& userName, const std::string& onlineVersion);
    /// The name that the last connection gave the relay, which the others see.
    const std::string& ConnectedName() const { return _connectedName; }
    /// The ticket of the player's session on the server of that address ("ws://host:port"), or nothing when he has
    /// none there: the relay then knows him as that player. Nothing is asked without it.
    std::function<std::string(const std::string& server)> SessionTicket;

    /// Keeps what this machine needs to come back into its seat of a started game in that file, for as long as the
    /// room keeps the seat, should the process be lost: it is written on joining and while in the room, and goes
    /// when the room is left or lost for good, or its game is over.
    void KeepRejoinRecord(std::filesystem::path file);
    /// The seat that a lost process left in a room that still keeps it; none without one.
    std::optional<RejoinRecord> KeptSeat() const;
    /// Connects as the member of the record and comes back into his seat through the ordinary rejoin, so that the
    /// room's cached events bring the game back; false when a connection is already open.
    bool ResumeSeat(const RejoinRecord& record, const std::string& onlineVersion);
    /// From `ResumeSeat` until the room takes him back or he lets go of it: a line that fails meanwhile is won back as
    /// one lost in the game would be.
    bool ResumesSeat() const { return _resumesSeat; }
    /// How long before `ResumeSeat` this machine was last in the room, as its record says; none outside a resume. The
    /// room's time-to-live for the seat began then, not when the process started again.
    Seconds AwayBeforeResume() const { return _resumesSeat ? _awayBeforeResume : Seconds(0); }
    void CancelConnect();
    void Disconnect();
    const std::string& UserId() const { return _memberId; }
    /// How long ago a playing member's line went down; none while it is up. A loss heard as it happens counts from
    /// the news; one that a join finds counts from when the relay began his time-to-live, as its snapshot says, so
    /// that a machine that was away counts as those that were there. One that hears the news before its game can
    /// show it, as one started again does, still counts from the news.
    std::optional<Seconds> SinceLineWent(const std::string& memberId) const;
    /// What `SinceLineWent` counts on: this machine's steady clock, as the relay counts a member's time-to-live. A test
    /// may give it the frames' clock.
    std::function<Seconds()> Clock = [] { return Seconds(std::chrono::steady_clock::now().time_since_epoch()); };

    CvkRelayRoom* Room() const override { return _room.get(); }
    /// Whether this machine means to be in the room of the last join, whatever its line does: from the join until
    /// it leaves the room or lets go of it.
    bool KeepsRoom() const { return _keepsRoom; }
    Core::IGameRoom& GameRoom() override { return _gameRoom; }
    OnlineGameRoom& OnlineRoom() { return _gameRoom; }
    OnlineStatus Status() const override;
    int DefaultMaxPlayers() const override { return 5; }
    NetMemberType GetLocalMemberType() const override;
    void LeaveRoom() override;
    void Reconnect() override;
    void OnSent(const Core::ActionPtr& action) override;
    Subscription AddDelegate(IConnectionDelegate& listener) override;

    void NetLog(const std::string& text);
    void SetLocalMemberType(NetMemberType type);
    bool IsSelfSpectator() const;
    void SetSelfReady(bool ready);
    void SetCurrentSaveVersion(int saveVersion);
    void ClearRoom();

    void JoinPublicRoom();
    void JoinPrivateRoom(const std::string& roomKey);
    void CreateAndJoinPrivateRoom();
    void CreateOrJoinPrivateRoom(const std::string& roomKey);
    void CreateAndJoinPublicRoom(const std::string& roomKey);
    void CreateOrJoinPublicRoom(const std::string& roomKey);
    void CreateAndJoinSoakRoom(int soakIteration);
    void CreateOrJoinSoakRoom(int soakIteration);

    RelayClient& Client() { return _client; }
    const RelayClient& Client() const { return _client; }

    void TellDelegates(const Listeners<IConnectionDelegate>::Call& call) const { _delegates.Tell(call); }

private:
    void Create(const RoomRequest& room);
    void JoinOrCreate(const RoomRequest& room);
    void KeepSeat();
    void ForgetSeat();
    void OnGameEnd();
    void ReportJoinRefused();
    void NoteLine(const RelayPlayer& player);
    /// On `Clock`.
    Seconds WhenLineWent(const RelayPlayer& player) const;

    void OnConnectedToMaster() override;
    void OnConnectFailed(int cause) override;
    void OnConnectionLost(int cause) override;
    void OnDisconnected() override;
    void OnJoinedLobby() override;
    void OnLeftLobby() override;
    void OnRoomListUpdate() override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(int code, const std::string& text) override;
    void OnJoinRoomFailed(int code, const std::string& text) override;
    void OnJoinRandomFailed(int code, const std::string& text) override;
    void OnJoinedRoom() override;
    void OnRoomReplayed() override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const RelayPlayer& player) override;
    void OnPlayerLeftRoom(const RelayPlayer& player) override;
    void OnPlayerActivityChanged(const RelayPlayer& player) override;
    void OnMasterClientSwitched(const RelayPlayer* master) override;
    void OnRoomPropertiesUpdate(const std::vector<std::string>& keys) override;
    void OnPlayerPropertiesUpdate(const RelayPlayer& player) override;
    void OnEvent(const Protocol::Relay::EventRaised& event) override;

    std::function<std::string()> _serverAddress;
    bool _isPublicBuild;
    std::string _memberId;
    std::string _connectedName;
    RelayClient _client;
    Listeners<IConnectionDelegate> _delegates;
    std::unique_ptr<CvkRelayRoom> _room;
    OnlineGameRoom _gameRoom{*this};
    /// The members of the room before the connection was lost, to see who went while this machine was away.
    std::vector<std::string> _membersBeforeLoss;
    /// The other members whose line the game has been told is down, each with when this machine heard so on `Clock`:
    /// what changed while this machine was away is told when it is back.
    std::map<std::string, Seconds> _linesDown;
    std::string _lastRoomName;
    bool _keepsRoom = false;
    bool _resumesSeat = false;
    /// Back in the room that it was in: the game hears so once the room's cached events have come again, and sees in
    /// them what was answered while this machine was away.
    bool _rejoinUntold = false;
    Seconds _awayBeforeResume{};
    std::optional<RejoinRecordFile> _rejoinFile;
    std::chrono::steady_clock::time_point _seatKeptAt{};
    /// The room whose game this machine has seen to its end: there is no seat in it to come back to, even while
    /// the results keep him in the room.
    std::string _gameOverIn;
    Subscriptions _gameLife;
};
}
