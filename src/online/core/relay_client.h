#pragma once

#include "online/core/relay_socket.h"
#include "protocol/relay/relay_messages.h"
#include "protocol/relay/room_mirror.h"
#include "runtime/scheduler.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Online
{
using Protocol::Relay::RelayPlayer;

/// What the relay client tells its owner, always from `Service`, so on the thread and in the frame that calls it.
class IRelayCallbacks
{
public:
    virtual ~IRelayCallbacks() = default;

    virtual void OnConnectedToMaster() = 0;
    /// The connection was never ready; `cause` is the close code.
    virtual void OnConnectFailed(int cause) = 0;
    /// A ready connection ended without being asked to.
    virtual void OnConnectionLost(int cause) = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnJoinedLobby() = 0;
    virtual void OnLeftLobby() = 0;
    virtual void OnRoomListUpdate() = 0;
    virtual void OnCreatedRoom() = 0;
    virtual void OnCreateRoomFailed(int code, const std::string& message) = 0;
    virtual void OnJoinRoomFailed(int code, const std::string& message) = 0;
    virtual void OnJoinRandomFailed(int code, const std::string& message) = 0;
    virtual void OnJoinedRoom() = 0;
    /// The room's cached events that follow the join have all been told, the room's past with them: after the last
    /// of them, or just after `OnJoinedRoom` where none follow. A connection lost on the way tells it for the next
    /// join.
    virtual void OnRoomReplayed() = 0;
    virtual void OnLeftRoom() = 0;
    virtual void OnPlayerEnteredRoom(const RelayPlayer& player) = 0;
    /// The member has gone for good; he is no longer listed.
    virtual void OnPlayerLeftRoom(const RelayPlayer& player) = 0;
    /// The member lost his connection, and is kept for his time-to-live; or he came back.
    virtual void OnPlayerActivityChanged(const RelayPlayer& player) = 0;
    virtual void OnMasterClientSwitched(const RelayPlayer* newMaster) = 0;
    virtual void OnRoomPropertiesUpdate(const std::vector<std::string>& changedKeys) = 0;
    virtual void OnPlayerPropertiesUpdate(const RelayPlayer& player) = 0;
    /// The event as the relay stamped it: who sent it, and whether he was leading the room then.
    virtual void OnEvent(const Protocol::Relay::EventRaised& event) = 0;
};

/// The game's end of one WebSocket to the relay: it speaks the relay's messages, keeps what the relay has said of the
/// joined room, and can come back into that room after a lost connection. What arrives is held until `Service`.
class RelayClient final
{
public:
    enum class State
    {
        Disconnected,
        Connecting,
        /// Connected and ready for requests.
        ConnectedToMaster,
        JoinedLobby,
        Joining,
        Joined,
        Disconnecting,
    };

    /// Where to come back to after a lost connection: the room, the seat's actor number and the secret that proves it.
    struct Rejoin
    {
        std::string Room;
        int Actor = 0;
        std::string Secret;
    };

    RelayClient();
    /// Its socket's events reach it where it is.
    RelayClient(const RelayClient&) = delete;
    RelayClient& operator=(const RelayClient&) = delete;
    ~RelayClient();

    IRelayCallbacks* Callbacks = nullptr;
    /// Makes the socket of each connection: the Qt one, unless a test plays the relay itself.
    RelaySocketFactory MakeSocket = MakeQtRelaySocket;
    /// What the line's silence is measured on: the steady clock, unless a test gives it the frames' clock.
    std::function<Seconds()> Clock = [] { return Seconds(std::chrono::steady_clock::now().time_since_epoch()); };

    /// The relay's WebSocket address, such as "ws://127.0.0.1:7480/relay".
    void SetAddress(std::string address) { _address = std::move(address); }
    const std::string& Address() const { return _address; }

    /// False while a connection is open or opening.
    bool Connect(Protocol::Relay::Hello hello);
    void Disconnect();
    /// Ends the connection at once, unasked, as a broken network would: what follows is a lost connection.
    void Abort();
    /// Opens a new connection and, once it is ready, asks to come back into the last room in the same seat.
    bool ReconnectAndRejoin();
    /// As `Connect`, and once the connection is ready, asks to come back into that seat, as after a lost connection:
    /// for a process that was lost with its connection.
    bool ConnectAndRejoin(Protocol::Relay::Hello hello, Rejoin seat);
    const std::optional<Rejoin>& LastRoom() const { return _lastRoom; }

    State CurrentState() const { return _state; }
    bool IsConnectedAndReady() const;
    bool InRoom() const { return _state == State::Joined; }
    /// Why the relay last took this member out of his room unasked, as when it closed the room; none after a leave
    /// that was asked for, and again from the next join on.
    std::optional<int> RemovedWith() const { return _removedWith; }
    bool IsConnecting() const { return _state == State::Connecting; }

    // Requests. Each is false, and sends nothing, while the connection is not ready.
    bool OpJoinLobby();
    bool OpLeaveLobby();
    bool OpCreateRoom(const std::string& name, const Protocol::Relay::RoomOptions& options);
    bool OpJoinRoom(const std::string& name);
    bool OpJoinOrCreateRoom(const std::string& name, const Protocol::Relay::RoomOptions& options);
    bool OpJoinRandomRoom(int maxMembers);
    /// From then on, until the relay has answered it, this and the room's other requests are false and send nothing.
    bool OpLeaveRoom(bool forGood);
    /// Before a connection, the properties go with the first message.
    void SetLocalProperty(const std::string& key, std::int64_t value);
    bool OpSetRoomProperties(Protocol::Relay::SetRoomProperties changes);
    bool OpRaiseEvent(int code, std::string content, Protocol::Relay::EventCache cache);

    // What the relay has said of the joined room; nothing outside one.
    const Protocol::Relay::RoomSnapshot* CurrentRoom() const;
    std::optional<std::int64_t> RoomProperty(std::string_view key) const;
    const std::vector<RelayPlayer>& Players() const { return _mirror.Players(); }
    const RelayPlayer* PlayerByActor(int actor) const { return _mirror.PlayerByActor(actor); }
    const RelayPlayer* LocalPlayer() const;
    bool IsMasterClient() const;
    /// The member id that the relay took for this connection, or for his seat in the joined room; before the relay has
    /// said, the one that the Hello gave.
    const std::string& LocalUserId() const { return _hello.UserId; }
    const Protocol::Relay::Properties& LocalProperties() const { return _hello.MemberProperties; }
    const std::vector<Protocol::Relay::RoomSummary>& RoomList() const { return _roomList; }

    /// Delivers what has arrived since the last call, in order.
    void Service();

private:
    enum class Request
    {
        Lobby,
        Create,
        Join,
        JoinOrCreate,
        JoinRandom,
        Other,
    };
    struct Arrival
    {
        std::string Text;
        /// The connection ended, with this close code.
        std::optional<int> Closed;
        bool Opened = false;
    };

    bool Send(std::unique_ptr<Protocol::Relay::RelayMessage> message, Request kind = Request::Other);
    template <class M>
    bool Request_(M message, Request kind);
    void Open();
    void Handle(const Arrival& arrival);
    void Handle(Protocol::Relay::FromRelay& message);
    void Tell(const Protocol::Relay::RoomMirror::News& news, const Protocol::Relay::RelayMessage& message);
    void Failed(Request kind, int code, const std::string& text);
    void KeepAlive();
    /// In a room, and not on the way out of it.
    bool MayAskOfRoom() const;

    std::unique_ptr<RelaySocket> _socket;
    std::string _address;
    Protocol::Relay::Hello _hello;
    State _state = State::Disconnected;
    bool _wasReady = false;
    bool _closing = false;
    std::deque<Arrival> _arrivals;
    std::uint32_t _nextRequest = 1;
    std::map<std::uint32_t, Request> _pending;
    /// On `Clock`.
    Seconds _lastSent{};
    /// Since when what was sent has met no answer, and when a ping went to ask after it; none once anything came.
    std::optional<Seconds> _unansweredSince;
    std::optional<Seconds> _pingedAt;
    Seconds _lastService{};
    /// When the connection of the moment was opened.
    Seconds _openedAt{};

    Protocol::Relay::RoomMirror _mirror;
    std::vector<Protocol::Relay::RoomSummary> _roomList;

    std::optional<Rejoin> _lastRoom;
    std::optional<int> _removedWith;
    bool _rejoinWhenReady = false;
    /// A leave has been sent, and the relay has not answered it yet.
    bool _leaving = false;
    /// A request to send again on the node that the relay sent us on to.
    std::unique_ptr<Protocol::Relay::RelayMessage> _redirected;
};
}
