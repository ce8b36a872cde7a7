#include "online/core/relay_client.h"

#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_properties.h"
#include "runtime/log.h"
#include "runtime/overloaded.h"

#include <QHostAddress>
#include <QUrl>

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
/// A connection that the relay has not welcomed by then, as one through a line that froze as it was opened, is given
/// up as one that failed, so that it is tried again rather than waited for.
constexpr auto WelcomeWithin = std::chrono::seconds(10);
/// What a lost connection reports when the socket gives no close code, and the code of a goodbye.
constexpr int AbnormalClosure = 1006;
constexpr int CloseCodeNormal = 1000;

bool MayCarryCredentials(const std::string& address)
{
    const QUrl url(QString::fromStdString(address));
    const QString host = url.host();
    return url.scheme() == "wss" || host.compare("localhost", Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}
}

RelayClient::RelayClient() = default;

RelayClient::~RelayClient()
{
    // Before what its events would reach goes.
    _socket.reset();
}

bool RelayClient::Connect(Hello hello)
{
    if (_state != State::Disconnected)
        return false;
    // Properties set before the connection are kept, unless the caller names them again.
    Properties properties = std::move(_hello.MemberProperties);
    MergeProperties(properties, hello.MemberProperties);
    _hello = std::move(hello);
    _hello.MemberProperties = std::move(properties);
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
    // The last connection has ended, and what it said has been heard: its socket goes with nothing more to say.
    _socket.reset();
    _state = State::Connecting;
    _wasReady = false;
    _closing = false;
    _leaving = false;
    _pending.clear();
    _unansweredSince.reset();
    _pingedAt.reset();
    _openedAt = Clock();
    _socket = MakeSocket({
        .Opened = [this] { _arrivals.push_back({.Opened = true}); },
        .Received =
            [this](std::string text) {
                _unansweredSince.reset();
                _pingedAt.reset();
                _arrivals.push_back({.Text = std::move(text)});
            },
        .Closed =
            [this](int code) {
                _arrivals.push_back({.Closed = code == CloseCodeNormal && !_closing ? AbnormalClosure
                                               : code == 0                          ? AbnormalClosure
                                                                                    : code});
            },
    });
    _socket->Open(_address);
}

void RelayClient::Disconnect()
{
    if (_state == State::Disconnected || _state == State::Disconnecting)
        return;
    _closing = true;
    _state = State::Disconnecting;
    _lastRoom.reset();
    if (_socket)
        _socket->Close();
}

void RelayClient::Abort()
{
    if (_socket && _state != State::Disconnected)
        _socket->Abort();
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
    _socket->Send(WriteRelayMessage(message));
    _lastSent = Clock();
    if (!_unansweredSince)
        _unansweredSince = _lastSent;
    return true;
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
    const Seconds now = Clock();
    const Seconds sinceService = now - std::exchange(_lastService, now);
    // What has arrived is read first: it may be the welcome itself.
    if (_state == State::Connecting && _arrivals.empty() && now - _openedAt > WelcomeWithin)
    {
        Log::Warning("The relay did not welcome the connection within {} seconds", WelcomeWithin.count());
        _socket.reset();
        _arrivals.push_back({.Closed = AbnormalClosure});
        return;
    }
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
        _socket->Abort();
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
        auto hello = std::make_unique<Hello>(_hello);
        // A session's ticket is a credential: it goes over an encrypted line, or to this machine, and nowhere else.
        if (!MayCarryCredentials(_address))
            hello->SessionTicket.clear();
        Send(std::move(hello));
        return;
    }
    if (arrival.Closed)
    {
        const bool wasReady = _wasReady;
        const bool asked = _closing;
        const bool inRoom = _state == State::Joined;
        _state = State::Disconnected;
        _mirror.Leave();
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
    FromRelay message;
    try
    {
        message = ReadFromRelay(arrival.Text);
    }
    catch (const std::exception& fault)
    {
        Log::Warning("The relay sent a message that cannot be read: {}", fault.what());
        return;
    }
    Handle(message);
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

void RelayClient::Handle(FromRelay& message)
{
    Request kind = Request::Other;
    const std::uint32_t requestId = std::visit([](const RelayMessage& m) { return m.RequestId; }, message);
    if (const auto pending = _pending.find(requestId); requestId != 0 && pending != _pending.end())
    {
        kind = pending->second;
        _pending.erase(pending);
    }

    // What follows a room's end is news of a room that this client has already left.
    const auto news = [this](const auto& said) {
        if (_mirror.Room())
            Tell(_mirror.Apply(said), said);
    };
    std::visit(Overloaded{
                   [this](const Ping& ping) {
                       Pong pong;
                       pong.RequestId = ping.RequestId;
                       if (_socket)
                           _socket->Send(WriteRelayMessage(pong));
                   },
                   [](const Pong&) {},
                   [this](const Welcome& welcome) {
                       // The relay says who this connection is; one of an older build took the Hello's word.
                       if (!welcome.UserId.empty())
                           _hello.UserId = welcome.UserId;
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
                   },
                   [this, kind](const ErrorReply& error) {
                       if (_state == State::Joining)
                           _state = State::ConnectedToMaster;
                       Failed(kind, error.Code, error.Message);
                   },
                   [this](const Redirect& redirect) {
                       // The room lives on another node: ask there, under the same name.
                       auto again = std::make_unique<JoinRoom>();
                       again->RoomName = redirect.RoomName;
                       if (_lastRoom && _lastRoom->Room == redirect.RoomName)
                       {
                           again->RejoinActor = _lastRoom->Actor;
                           again->RejoinSecret = _lastRoom->Secret;
                       }
                       _redirected = std::move(again);
                       // A node is named by its server's address; its relay is at the same path as this one's.
                       _address = redirect.Address.ends_with("/relay") ? redirect.Address : redirect.Address + "/relay";
                       _socket->Close();
                   },
                   [this](const LobbyJoined&) {
                       _state = State::JoinedLobby;
                       if (Callbacks)
                           Callbacks->OnJoinedLobby();
                   },
                   [this](const LobbyLeft&) {
                       if (_state == State::JoinedLobby)
                           _state = State::ConnectedToMaster;
                       if (Callbacks)
                           Callbacks->OnLeftLobby();
                   },
                   [this](Protocol::Relay::RoomList& list) {
                       _roomList = std::move(list.Rooms);
                       if (Callbacks)
                           Callbacks->OnRoomListUpdate();
                   },
                   [this](const RoomJoined& joined) {
                       _removedWith.reset();
                       _leaving = false;
                       _mirror.Enter(joined);
                       // A seat keeps the id that its member first had in the room, which a rejoin takes back.
                       if (const RelayPlayer* seat = _mirror.LocalPlayer())
                           _hello.UserId = seat->UserId;
                       _state = State::Joined;
                       _lastRoom = Rejoin{joined.Room.Name, joined.Actor, joined.RejoinSecret};
                       if (joined.Created && Callbacks)
                           Callbacks->OnCreatedRoom();
                       if (Callbacks)
                           Callbacks->OnJoinedRoom();
                   },
                   [this](const RoomLeft& left) {
                       _removedWith.reset();
                       _leaving = false;
                       if (left.Code != RelayCodes::Ok)
                       {
                           Log::Warning("The relay took this member out of the room: {}", left.Code);
                           _removedWith = left.Code;
                       }
                       _mirror.Leave();
                       _lastRoom.reset();
                       if (_state == State::Joined)
                           _state = State::ConnectedToMaster;
                       if (Callbacks)
                           Callbacks->OnLeftRoom();
                   },
                   [this](const EventRaised& event) {
                       if (_mirror.Room() && Callbacks)
                           Callbacks->OnEvent(event);
                   },
                   [&](const MemberJoined& joined) { news(joined); },
                   [&](const MemberLeft& left) { news(left); },
                   [&](const MemberChanged& changed) { news(changed); },
                   [&](const MemberQuiet& quiet) { news(quiet); },
                   [&](const RoomChanged& changed) { news(changed); },
                   [&](const LeaderChanged& leader) { news(leader); },
               },
               message);
}

void RelayClient::Tell(const RoomMirror::News& news, const RelayMessage& message)
{
    using Kind = RoomMirror::News::Kind;
    if (!Callbacks)
        return;
    switch (news.What)
    {
    case Kind::None: return;
    case Kind::Entered: return Callbacks->OnPlayerEnteredRoom(news.Member);
    case Kind::ActivityChanged: return Callbacks->OnPlayerActivityChanged(news.Member);
    case Kind::Left: return Callbacks->OnPlayerLeftRoom(news.Member);
    case Kind::MemberChanged: return Callbacks->OnPlayerPropertiesUpdate(news.Member);
    case Kind::RoomChanged:
        return Callbacks->OnRoomPropertiesUpdate(static_cast<const RoomChanged&>(message).ChangedKeys);
    case Kind::LeaderChanged:
        return Callbacks->OnMasterClientSwitched(_mirror.PlayerByActor(_mirror.Room()->LeaderActor));
    }
}
}
