#pragma once

#include "protocol/room/room_names.h"
#include "runtime/subscription.h"
#include "state/fwd.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Core
{
struct AdvancedRules;
struct PlayerConfig;
class IGameRoom;
}

namespace Crovask::Protocol::Room
{
struct GameStartEvent;
}

namespace Crovask::Online
{
class CvkRelayRoom;
using Protocol::Room::GameStartEvent;

enum class OnlineStatus
{
    Offline = 0,
    Connecting = 1,
    Online = 2,
};

enum class NetMemberType
{
    Player = 0,
    Spectator = 1,
    TournamentHost = 2,
};

enum class RoomType
{
    Private = 0,
    Public = 1,
};

enum class NotificationPriority
{
    Normal = 0,
    /// Empties the queue of waiting notices first.
    ClearAllOthers = 1,
};

enum class CallbackTrigger
{
    /// The notice closes by itself.
    Auto = 0,
    /// The notice stays until the player closes it.
    UserClick = 1,
};

/// One event from the room, its envelope read.
struct NetMessage
{
    /// Empty when the envelope had none.
    std::string Event;
    /// The payload's JSON text; none when the envelope had none.
    std::optional<std::string> Payload;
    /// The whole envelope as it came.
    std::string MessageStr;
    /// The actor number that the relay stamped on it: the connection it came on, whatever the payload says.
    int SenderActor = 0;
    /// The relay's stamp of that actor's member id, and of whether he was leading the room when he sent it. An event
    /// kept in the room is judged by these, however long ago its sender left.
    std::string SenderId;
    bool SenderLeads = false;
    /// Its place in the room's one order of events, from 1; 0 when the relay gave none.
    std::int64_t Sequence = 0;
};

/// A member of the joined room.
struct CvkNetRoomMember
{
    /// A spectator and a tournament host watch; only players take seats.
    bool IsSpectator() const { return Type != NetMemberType::Player; }

    /// The member id that the member made up for the relay, and that seats carry as their online id.
    std::string Id;
    std::string Name;
    /// The relay's actor number: it rises in order of joining.
    int RoomOrder = 0;
    NetMemberType Type = NetMemberType::Player;
    bool Ready = false;
    /// The newest save version that the member's build plays; a member who has not said plays the one of the builds
    /// from before members said it.
    int MaxSaveVersion = Protocol::Room::SaveVersionWhenUnpublished;
};

/// This machine's picture of the joined room.
class CvkRoomState
{
public:
    void Init(std::string name, std::string id, std::string owner, int maxPlayers, RoomType type,
              std::string inviteKey);
    /// A member already listed with the same id and actor number is not listed twice.
    void MemberJoined(CvkNetRoomMember member);
    /// Takes out every member with that id, and gives the first of them.
    std::optional<CvkNetRoomMember> MemberLeft(const std::string& memberId);
    void SetNewLeader(std::string memberId) { LeaderId = std::move(memberId); }
    int PlayerCount() const;
    const CvkNetRoomMember* Find(const std::string& memberId) const;

    std::string Name;
    std::string Id;
    /// The member id of the relay's current leader.
    std::string LeaderId;
    int MaxPlayers = 0;
    std::string InviteKey;
    RoomType Type = RoomType::Private;
    /// Lowest actor number first.
    std::vector<CvkNetRoomMember> Members;
};

/// What the net service tells the screens, the room and the connection monitor. Every call has a default that does
/// nothing, so each listener names only what it acts on.
class IConnectionDelegate
{
public:
    virtual ~IConnectionDelegate() = default;

    virtual void OnStatusChanged(OnlineStatus) {}
    virtual void RoomJoinError(int /*error*/, const std::string& /*result*/) {}
    virtual void RoomJoined(CvkRelayRoom&) {}
    virtual void RoomExited() {}
    virtual void OnMessage(const NetMessage&) {}
    virtual void NetLog(const std::string& /*message*/, NotificationPriority) {}
    /// A cause of a failed or lost connection, for the player.
    virtual void NetLog(int /*error*/, NotificationPriority) {}
    virtual void OnSent(const Core::ActionPtr&) {}
    virtual void LobbyJoined() {}
    virtual void OnRoomListUpdated() {}
    virtual void LobbyExited() {}
};

/// What the room tells those who follow it.
class ICvkRoomDelegate
{
public:
    virtual ~ICvkRoomDelegate() = default;

    virtual void OnMemberList(const std::vector<CvkNetRoomMember>&) {}
    virtual void OnMemberJoined(const CvkNetRoomMember&) {}
    /// The member is no longer listed.
    virtual void OnMemberLeft(const CvkNetRoomMember&) {}
    virtual void OnLeaderChanged() {}
    virtual void OnGameStarted(const GameStartEvent&) {}
    virtual void OnGameOptionsSynced(const Core::AdvancedRules&) {}
    virtual void OnPlayerConfigSynced(const Core::PlayerConfig&, int /*seat*/) {}
    virtual void OnRematchRequest(const std::string& /*memberId*/) {}
};

/// Where network problems reach the player: a queue of short notices.
class INotificationDelegate
{
public:
    virtual ~INotificationDelegate() = default;

    void NotifyUser(const std::string& message) { NotifyUser(message, NotificationPriority::Normal); }
    void NotifyUser(const std::string& message, NotificationPriority priority)
    {
        NotifyUser(message, priority, {}, CallbackTrigger::Auto);
    }
    virtual void NotifyUser(const std::string& message, NotificationPriority priority, std::function<void()> onComplete,
                            CallbackTrigger trigger) = 0;
    /// A notice is showing or waiting.
    virtual bool IsDequeuingNotifications() const = 0;
};

/// The way to the rooms of online games, and the room that this machine has joined.
class INetService
{
public:
    virtual ~INetService() = default;

    /// The room object of the last join, until the next or `ClearRoom`; none before the first.
    virtual CvkRelayRoom* Room() const = 0;
    /// What a game plays through, for as long as it lasts. It stays the same object when the room is rejoined.
    virtual Core::IGameRoom& GameRoom() = 0;
    virtual OnlineStatus Status() const = 0;
    virtual int DefaultMaxPlayers() const = 0;
    virtual NetMemberType GetLocalMemberType() const = 0;
    /// Leaves the joined room for good; without one, nothing happens.
    virtual void LeaveRoom() = 0;
    /// Connects again and asks to come back into the last room, in the same seat.
    virtual void Reconnect() = 0;
    /// The room has sent an action of this machine.
    virtual void OnSent(const Core::ActionPtr& action) = 0;
    /// The listener is told of the connection for as long as the subscription lives.
    [[nodiscard]] virtual Subscription AddDelegate(IConnectionDelegate& listener) = 0;
};
}
