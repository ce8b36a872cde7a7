#include "online/core/relay_client.h"

#include "protocol/relay/relay_codes.h"
#include "runtime/log.h"

#include <QUrl>
#include <QWebSocket>

#include <algorithm>

namespace Crovask::Online
{
using namespace Protocol::Relay;

namespace
{
/// The relay closes a connection that says nothing for 30 seconds, so one with nothing to say pings it now and then.
/// The relay answers at once whatever it is sent; when what was sent meets no answer for a moment, a ping asks after
/// it, and a ping that nothing answers means the line has gone silent on the way: it is given up as lost.
constexpr auto KeepAliveEvery = std::chrono::seconds(2);
constexpr auto AskAfter = std::chrono::seconds(1);
constexpr auto AnswerWithin = std::chrono::seconds(3);
/// What a lost connection reports when the socket gives no close code.
constexpr int AbnormalClosure = 1006;

/// Sets each key to its new value, in place, or adds it at the end, as the relay does.
void MergeProperties(Properties& properties, const Properties& changes)
{
    for (const auto& [key, value] : changes)
    {
        auto found = std::ranges::find(properties, key, &Properties::value_type::first);
        if (found == properties.end())
            properties.emplace_back(key, value);
        else
            found->second = value;
    }
}
}

std::optional<std::int64_t> RelayPlayer::Property(std::string_view key) const
{
    const auto found = std::ranges::find(Properties, key, &Protocol::Relay::Properties::value_type::first);
    return found == Properties.end() ? std::nullopt : std::optional(found->second);
}

RelayClient::RelayClient() = default;

RelayClient::~RelayClient()
{
    if (_socket)
    {
        _socket->disconnect(this);
        _socket->abort();
    }
}

bool RelayClient::Connect(Hello hello)
{
    if (_state != State::Disconnected)
        return false;
    const Properties properties = std::move(_hello.MemberProperties);
    _hello = std::move(hello);
    // Properties set before the connection are kept, unless the caller names them again.
    for (const auto& [key, value] : properties)
    {
        if (std::ranges::find(_hello.MemberProperties, key, &Properties::value_type::first) ==
            _hello.MemberProperties.end())
            _hello.MemberProperties.emplace_back(key, value);
    }
    _lastRoom.reset();
    _removedWith.reset();
    _rejoinWhenReady = false;
    Open();
    return true;
}

bool RelayClient::ConnectAndRejoin(Hello hello, Rejoin seat)
{
    if (!Connect(std::move(hello)))
        return false;
    _lastRoom = std::move(seat);
    _rejoinWhenReady = true;
    return true;
}

bool RelayClient::ReconnectAndRejoin()
{
    if (_state != State::Disconnected || !_lastRoom)
        return false;
    _rejoinWhenReady = true;
    Open();
    return true;
}

void RelayClient::Open()
{
    if (_socket)
    {
        _socket->disconnect(this);
        _socket.release()->deleteLater();
    }
    _socket = std::make_unique<QWebSocket>();
    _state = State::Connecting;
    _wasReady = false;
    _closing = false;
    _pending.clear();
    _unansweredSince.reset();
    _pingedAt.reset();
    QWebSocket* socket = _socket.get();
    connect(socket, &QWebSocket::connected, this, [this] { _arrivals.push_back({.Opened = true}); });
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        _unansweredSince.reset();
        _pingedAt.reset();
        _arrivals.push_back({.Text = text.toStdString()});
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        const int code = socket->closeCode();
        _arrivals.push_back({.Closed = code == QWebSocketProtocol::CloseCodeNormal && !_closing ? AbnormalClosure
                                       : code == 0                                              ? AbnormalClosure
                                                                                                : code});
    });
    socket->open(QUrl(QString::fromStdString(_address)));
}

void RelayClient::Disconnect()
{
    if (_state == State::Disconnected || _state == State::Disconnecting)
        return;
    _closing = true;
    _state = State::Disconnecting;
    _lastRoom.reset();
    _socket->close();
}

void RelayClient::Abort()
{
    if (_socket && _state != State::Disconnected)
        _socket->abort();
}

bool RelayClient::IsConnectedAndReady() const
{
    return _state == State::ConnectedToMaster || _state == State::JoinedLobby || _state == State::Joined;
}

bool RelayClient::Send(std::unique_ptr<RelayMessage> message, Request kind)
{
    if (!_socket || _state == State::Disconnected || _state == State::Disconnecting)
        return false;
    message->RequestId = _nextRequest++;
    _pending[message->RequestId] = kind;
    _socket->sendTextMessage(QString::fromStdString(WriteRelayMessage(message)));
    _lastSent = std::chrono::steady_clock::now();
    if (!_unansweredSince)
        _unansweredSince = _lastSent;
    return true;
}

template <class M>
bool RelayClient::Request_(M message, Request kind)
{
    if (!IsConnectedAndReady())
        return false;
    if (kind == Request::Create || kind == Request::Join || kind == Request::JoinOrCreate ||
        kind == Request::JoinRandom)
        _state = State::Joining;
    return Send(std::make_unique<M>(std::move(message)), kind);
}

bool RelayClient::OpJoinLobby()
{
    return Request_(JoinLobby{}, Request::Lobby);
}

bool RelayClient::OpLeaveLobby()
{
    return Request_(LeaveLobby{}, Request::Other);
}

bool RelayClient::OpCreateRoom(const std::string& name, const RoomOptions& options)
{
    CreateRoom request;
    request.RoomName = name;
    request.Options = options;
    return Request_(std::move(request), Request::Create);
}

bool RelayClient::OpJoinRoom(const std::string& name)
{
    JoinRoom request;
    request.RoomName = name;
    return Request_(std::move(request), Request::Join);
}

bool RelayClient::OpJoinOrCreateRoom(const std::string& name, const RoomOptions& options)
{
    JoinOrCreateRoom request;
    request.RoomName = name;
    request.Options = options;
    return Request_(std::move(request), Request::JoinOrCreate);
}

bool RelayClient::OpJoinRandomRoom(int maxMembers)
{
    JoinRandomRoom request;
    request.MaxMembers = maxMembers;
    return Request_(std::move(request), Request::JoinRandom);
}

bool RelayClient::OpLeaveRoom(bool forGood)
{
    if (_state != State::Joined)
        return false;
    if (forGood)
        _lastRoom.reset();
    LeaveRoom request;
    request.ForGood = forGood;
    return Send(std::make_unique<LeaveRoom>(request));
}

void RelayClient::SetLocalProperty(const std::string& key, std::int64_t value)
{
    auto found = std::ranges::find(_hello.MemberProperties, key, &Properties::value_type::first);
    if (found == _hello.MemberProperties.end())
        _hello.MemberProperties.emplace_back(key, value);
    else
        found->second = value;
    if (IsConnectedAndReady())
    {
        SetMemberProperties request;
        request.Changes = {{key, value}};
        Send(std::make_unique<SetMemberProperties>(std::move(request)));
    }
}

bool RelayClient::OpSetRoomProperties(SetRoomProperties changes)
{
    if (_state != State::Joined)
        return false;
    return Send(std::make_unique<SetRoomProperties>(std::move(changes)));
}

bool RelayClient::OpRaiseEvent(int code, std::string content, EventCache cache)
{
    if (_state != State::Joined)
        return false;
    RaiseEvent request;
    request.Code = code;
    request.Content = std::move(content);
    request.Cache = cache;
    return Send(std::make_unique<RaiseEvent>(std::move(request)));
}

const RoomSnapshot* RelayClient::CurrentRoom() const
{
    return _state == State::Joined && _room ? &*_room : nullptr;
}

std::optional<std::int64_t> RelayClient::RoomProperty(std::string_view key) const
{
    const RoomSnapshot* room = CurrentRoom();
    if (!room)
        return std::nullopt;
    const auto found = std::ranges::find(room->RoomProperties, key, &Properties::value_type::first);
    return found == room->RoomProperties.end() ? std::nullopt : std::optional(found->second);
}

const RelayPlayer* RelayClient::PlayerByActor(int actor) const
{
    const auto found = std::ranges::find(_players, actor, &RelayPlayer::Actor);
    return found == _players.end() ? nullptr : &*found;
}

const RelayPlayer* RelayClient::LocalPlayer() const
{
    return CurrentRoom() ? PlayerByActor(_localActor) : nullptr;
}

bool RelayClient::IsMasterClient() const
{
    return CurrentRoom() && _room->LeaderActor == _localActor;
}

RelayPlayer RelayClient::MakePlayer(const Member& member) const
{
    return {member.Actor,    member.UserId,           member.Name,
            member.Inactive, member.MemberProperties, member.Actor == _localActor};
}

void RelayClient::Service()
{
    KeepAlive();
    // A callback may make requests, or even close the connection; what arrived before that is still delivered.
    while (!_arrivals.empty())
    {
        const Arrival arrival = std::move(_arrivals.front());
        _arrivals.pop_front();
        Handle(arrival);
    }
}

void RelayClient::KeepAlive()
{
    const auto now = std::chrono::steady_clock::now();
    const auto sinceService = now - std::exchange(_lastService, now);
    // From the relay's welcome on, until the connection ends; a join that the line swallows is given up as well.
    if (!_wasReady || _state == State::Disconnected || _state == State::Disconnecting)
        return;
    if (sinceService > AskAfter)
    {
        // This client was not listening (a long frame): what arrived meanwhile is read after this, and the time does
        // not count against the line.
        if (_pingedAt)
            *_pingedAt += sinceService;
        if (_unansweredSince)
            *_unansweredSince += sinceService;
    }
    if (_pingedAt && now - *_pingedAt > AnswerWithin)
    {
        Log::Warning("The relay has not answered for {} seconds", AnswerWithin.count());
        _pingedAt.reset();
        _unansweredSince.reset();
        _socket->abort();
        return;
    }
    if (!_pingedAt && ((_unansweredSince && now - *_unansweredSince > AskAfter) || now - _lastSent > KeepAliveEvery))
    {
        Send(std::make_unique<Ping>());
        _pingedAt = now;
    }
}

void RelayClient::Handle(const Arrival& arrival)
{
    if (arrival.Opened)
    {
        Send(std::make_unique<Hello>(_hello));
        return;
    }
    if (arrival.Closed)
    {
        const bool wasReady = _wasReady;
        const bool asked = _closing;
        const bool inRoom = _state == State::Joined;
        _state = State::Disconnected;
        _room.reset();
        _players.clear();
        _pending.clear();
        if (_redirected && !asked)
            return Open();
        // A close that is not the relay's own is the network's.
        const std::optional<int> byRelay = RelayCodes::CodeOfClose(*arrival.Closed);
        if (!wasReady && !asked && Callbacks)
            Callbacks->OnConnectFailed(byRelay.value_or(RelayCodes::CouldNotConnect));
        else if (!asked && Callbacks)
            Callbacks->OnConnectionLost(byRelay.value_or(RelayCodes::StoppedAnswering));
        if (inRoom && Callbacks)
            Callbacks->OnLeftRoom();
        if (Callbacks)
            Callbacks->OnDisconnected();
        return;
    }
    std::unique_ptr<RelayMessage> message;
    try
    {
        message = ReadRelayMessage(arrival.Text);
    }
    catch (const std::exception& fault)
    {
        Log::Warning("The relay sent a message that cannot be read: {}", fault.what());
        return;
    }
    Handle(*message);
}

void RelayClient::Failed(Request kind, int code, const std::string& text)
{
    if (!Callbacks)
        return;
    switch (kind)
    {
    case Request::Create: return Callbacks->OnCreateRoomFailed(code, text);
    case Request::Join:
    case Request::JoinOrCreate: return Callbacks->OnJoinRoomFailed(code, text);
    case Request::JoinRandom: return Callbacks->OnJoinRandomFailed(code, text);
    default: Log::Warning("The relay refused a request: {} {}", code, text);
    }
}

void RelayClient::TakeRoom(const RoomSnapshot& room)
{
    _room = room;
    _players.clear();
    for (const Member& member : room.Members)
        _players.push_back(MakePlayer(member));
}

void RelayClient::Handle(RelayMessage& message)
{
    Request kind = Request::Other;
    if (const auto pending = _pending.find(message.RequestId); message.RequestId != 0 && pending != _pending.end())
    {
        kind = pending->second;
        _pending.erase(pending);
    }

    if (auto* ping = dynamic_cast<Ping*>(&message))
    {
        Pong pong;
        pong.RequestId = ping->RequestId;
        if (_socket)
            _socket->sendTextMessage(QString::fromStdString(WriteRelayMessage(pong)));
    }
    else if (dynamic_cast<Welcome*>(&message))
    {
        _state = State::ConnectedToMaster;
        _wasReady = true;
        if (_redirected)
        {
            _state = State::Joining;
            Send(std::move(_redirected), Request::Join);
        }
        else if (_rejoinWhenReady && _lastRoom)
        {
            _rejoinWhenReady = false;
            JoinRoom rejoin;
            rejoin.RoomName = _lastRoom->Room;
            rejoin.RejoinActor = _lastRoom->Actor;
            rejoin.RejoinSecret = _lastRoom->Secret;
            _state = State::Joining;
            Send(std::make_unique<JoinRoom>(std::move(rejoin)), Request::Join);
        }
        if (Callbacks)
            Callbacks->OnConnectedToMaster();
    }
    else if (auto* error = dynamic_cast<ErrorReply*>(&message))
    {
        if (_state == State::Joining)
            _state = State::ConnectedToMaster;
        Failed(kind, error->Code, error->Message);
    }
    else if (auto* redirect = dynamic_cast<Redirect*>(&message))
    {
        // The room lives on another node: ask there, under the same name.
        auto again = std::make_unique<JoinRoom>();
        again->RoomName = redirect->RoomName;
        if (_lastRoom && _lastRoom->Room == redirect->RoomName)
        {
            again->RejoinActor = _lastRoom->Actor;
            again->RejoinSecret = _lastRoom->Secret;
        }
        _redirected = std::move(again);
        // A node is named by its server's address; its relay is at the same path as this one's.
        _address = redirect->Address.ends_with("/relay") ? redirect->Address : redirect->Address + "/relay";
        _socket->close();
    }
    else if (dynamic_cast<LobbyJoined*>(&message))
    {
        _state = State::JoinedLobby;
        if (Callbacks)
            Callbacks->OnJoinedLobby();
    }
    else if (dynamic_cast<LobbyLeft*>(&message))
    {
        if (_state == State::JoinedLobby)
            _state = State::ConnectedToMaster;
        if (Callbacks)
            Callbacks->OnLeftLobby();
    }
    else if (auto* list = dynamic_cast<Protocol::Relay::RoomList*>(&message))
    {
        _roomList = std::move(list->Rooms);
        if (Callbacks)
            Callbacks->OnRoomListUpdate();
    }
    else if (auto* joined = dynamic_cast<RoomJoined*>(&message))
    {
        _localActor = joined->Actor;
        _removedWith.reset();
        TakeRoom(joined->Room);
        _state = State::Joined;
        _lastRoom = Rejoin{joined->Room.Name, joined->Actor, joined->RejoinSecret};
        if (joined->Created && Callbacks)
            Callbacks->OnCreatedRoom();
        if (Callbacks)
            Callbacks->OnJoinedRoom();
    }
    else if (auto* left = dynamic_cast<RoomLeft*>(&message))
    {
        _removedWith.reset();
        if (left->Code != RelayCodes::Ok)
        {
            Log::Warning("The relay took this member out of the room: {}", left->Code);
            _removedWith = left->Code;
        }
        _room.reset();
        _players.clear();
        _lastRoom.reset();
        if (_state == State::Joined)
            _state = State::ConnectedToMaster;
        if (Callbacks)
            Callbacks->OnLeftRoom();
    }
    else if (!_room)
    {
        // What follows is news of a room that this client has already left.
    }
    else if (auto* entered = dynamic_cast<MemberJoined*>(&message))
    {
        RelayPlayer player = MakePlayer(entered->Who);
        const auto listed = std::ranges::find(_players, player.Actor, &RelayPlayer::Actor);
        if (listed != _players.end())
        {
            *listed = player;
            if (Callbacks)
                Callbacks->OnPlayerActivityChanged(player);
            return;
        }
        _players.push_back(player);
        if (Callbacks)
            Callbacks->OnPlayerEnteredRoom(player);
    }
    else if (auto* gone = dynamic_cast<MemberLeft*>(&message))
    {
        const auto listed = std::ranges::find(_players, gone->Actor, &RelayPlayer::Actor);
        if (listed == _players.end())
            return Log::Warning("The relay says that actor {} left, who was not in the room", gone->Actor);
        if (gone->Inactive)
        {
            listed->Inactive = true;
            if (Callbacks)
                Callbacks->OnPlayerActivityChanged(*listed);
            return;
        }
        const RelayPlayer player = *listed;
        _players.erase(listed);
        if (Callbacks)
            Callbacks->OnPlayerLeftRoom(player);
    }
    else if (auto* changed = dynamic_cast<MemberChanged*>(&message))
    {
        const auto listed = std::ranges::find(_players, changed->Actor, &RelayPlayer::Actor);
        if (listed == _players.end())
            return;
        MergeProperties(listed->Properties, changed->Changes);
        if (Callbacks)
            Callbacks->OnPlayerPropertiesUpdate(*listed);
    }
    else if (auto* roomChanged = dynamic_cast<RoomChanged*>(&message))
    {
        // The relay sends the room's settings and only the properties that changed; the member list and the leader
        // are the client's own, kept from the member messages in their order.
        RoomSnapshot& room = *_room;
        const RoomSnapshot& changed = roomChanged->Room;
        room.Visible = changed.Visible;
        room.Open = changed.Open;
        room.MaxMembers = changed.MaxMembers;
        room.MemberTimeToLive = changed.MemberTimeToLive;
        room.ListedProperties = changed.ListedProperties;
        MergeProperties(room.RoomProperties, changed.RoomProperties);
        if (Callbacks)
            Callbacks->OnRoomPropertiesUpdate(roomChanged->ChangedKeys);
    }
    else if (auto* leader = dynamic_cast<LeaderChanged*>(&message))
    {
        _room->LeaderActor = leader->Actor;
        if (Callbacks)
            Callbacks->OnMasterClientSwitched(PlayerByActor(leader->Actor));
    }
    else if (auto* event = dynamic_cast<EventRaised*>(&message))
    {
        if (Callbacks)
            Callbacks->OnEvent(*event);
    }
}
}
