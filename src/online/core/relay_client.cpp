#include "online/core/relay_client.h"

#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_properties.h"
#include "runtime/log.h"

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
}
