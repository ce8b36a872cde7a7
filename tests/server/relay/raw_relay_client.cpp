#include "raw_relay_client.h"

#include "protocol/relay/relay_codes.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <array>
#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace Crovask::Server::Relay::Testing
{
namespace asio = boost::asio;
namespace beast = boost::beast;
using namespace Protocol::Relay;

RawRelayClient::RawRelayClient(std::uint16_t port, std::string_view target, std::string_view from) : _ws(_context)
{
    const asio::ip::address address = asio::ip::make_address(from.empty() ? "127.0.0.1" : from);
    asio::ip::tcp::socket& socket = beast::get_lowest_layer(_ws).socket();
    socket.open(address.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6());
    if (!from.empty())
        socket.bind({address, 0});
    // Every address of 127/8 is this machine's, and the relay listens on 127.0.0.1.
    socket.connect({address.is_v4() ? asio::ip::make_address("127.0.0.1") : address, port});
    _ws.handshake("127.0.0.1", target);
    // A message goes out in one piece, so that the relay hears the whole of what a test sends.
    _ws.write_buffer_bytes(1024 * 1024);
}

void RawRelayClient::SendText(std::string_view text)
{
    boost::system::error_code error;
    _ws.text(true);
    _ws.write(asio::buffer(text), error);
}

void RawRelayClient::SendPing()
{
    boost::system::error_code error;
    _ws.ping({}, error);
}

void RawRelayClient::SendUnfinished(std::string_view text)
{
    boost::system::error_code error;
    _ws.text(true);
    _ws.write_some(false, asio::buffer(text), error);
}

namespace
{
/// A frame as a client sends it, masked: a final text frame by default, below 64 KiB.
std::string ClientFrame(std::string_view text, std::uint8_t opcode = 0x1)
{
    constexpr std::uint8_t Key[4] = {0x5a, 0x13, 0xc7, 0x2e};
    std::string bytes;
    bytes.push_back(static_cast<char>(0x80 | opcode));
    if (text.size() < 126)
    {
        bytes.push_back(static_cast<char>(0x80 | text.size()));
    }
    else
    {
        bytes.push_back(static_cast<char>(0x80 | 126));
        bytes.push_back(static_cast<char>(text.size() >> 8));
        bytes.push_back(static_cast<char>(text.size() & 0xff));
    }
    bytes.append(reinterpret_cast<const char*>(Key), sizeof Key);
    for (std::size_t index = 0; index < text.size(); ++index)
        bytes.push_back(static_cast<char>(text[index] ^ Key[index % 4]));
    return bytes;
}
}

void RawRelayClient::SendInPieces(const std::vector<std::string>& texts, const std::vector<std::size_t>& pieces)
{
    std::string bytes;
    for (const std::string& text : texts)
        bytes += ClientFrame(text);
    auto& socket = beast::get_lowest_layer(_ws).socket();
    for (std::size_t at = 0, piece = 0; at < bytes.size(); piece = std::min(piece + 1, pieces.size() - 1))
    {
        const std::size_t size = std::min(pieces[piece], bytes.size() - at);
        boost::system::error_code error;
        asio::write(socket, asio::buffer(bytes.data() + at, size), error);
        at += size;
        if (at < bytes.size())
            std::this_thread::sleep_for(5ms);
    }
}

void RawRelayClient::ReadNext()
{
    _reading = true;
    _ws.async_read(_buffer, [this](boost::system::error_code error, std::size_t) {
        _reading = false;
        if (error)
        {
            _open = false;
            // A close frame that came before a failed goodbye still says why.
            if (error == beast::websocket::error::closed || _ws.reason().code != beast::websocket::close_code::none)
                _closeCode = _ws.reason().code;
            else
                _closeError = error.message();
            return;
        }
        _arrived.push_back(beast::buffers_to_string(_buffer.data()));
        _buffer.clear();
        ReadNext();
    });
}

std::unique_ptr<RelayMessage> RawRelayClient::Read(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Once the wait is over, or when there is none, what has come already is still taken.
    for (bool last = false; _arrived.empty() && _open && !last;)
    {
        if (!_reading)
            ReadNext();
        _context.restart();
        last = std::chrono::steady_clock::now() >= deadline;
        if (last)
            _context.poll();
        else
            _context.run_one_until(deadline);
    }
    if (_arrived.empty())
        return nullptr;
    std::string text = std::move(_arrived.front());
    _arrived.pop_front();
    try
    {
        FromRelay message = ReadFromRelay(text);
        return std::visit(
            [](auto& read) -> std::unique_ptr<RelayMessage> {
                return std::make_unique<std::decay_t<decltype(read)>>(std::move(read));
            },
            message);
    }
    catch (const DataError& error)
    {
        ADD_FAILURE() << "the relay sent what it cannot read itself: " << error.what();
        return nullptr;
    }
}

void RawRelayClient::ExpectQuiet(std::chrono::milliseconds wait)
{
    if (std::unique_ptr<RelayMessage> message = Read(wait))
        ADD_FAILURE() << "expected nothing, got " << WriteRelayMessage(message);
    else if (!_open)
        ADD_FAILURE() << "expected nothing on an open connection, but it has ended (close code "
                      << _closeCode.value_or(-1) << ", " << (_closeError.empty() ? "no error" : _closeError) << ")";
}

std::optional<int> RawRelayClient::AwaitClose(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (_open && std::chrono::steady_clock::now() < deadline)
        Read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    if (_open)
        return std::nullopt;
    return _closeCode.value_or(-1);
}

Welcome RawRelayClient::Greet(std::string appVersion, std::string userId, Properties properties,
                              std::string sessionTicket)
{
    Hello hello;
    hello.AppVersion = std::move(appVersion);
    hello.UserId = userId;
    // Within the length of a display name, whatever the id.
    hello.Name = ("Name of " + userId).substr(0, 18);
    hello.MemberProperties = std::move(properties);
    hello.SessionTicket = std::move(sessionTicket);
    Send(std::move(hello));
    return Expect<Welcome>();
}

RoomJoined RawRelayClient::Enter(const std::string& room, RoomOptions options)
{
    JoinOrCreateRoom join;
    join.RequestId = 1;
    join.RoomName = room;
    join.Options = std::move(options);
    Send(std::move(join));
    return Expect<RoomJoined>();
}

void RawRelayClient::Rejoin(const std::string& room, const RoomJoined& first)
{
    JoinRoom rejoin;
    rejoin.RoomName = room;
    rejoin.RejoinActor = first.Actor;
    rejoin.RejoinSecret = first.RejoinSecret;
    Send(std::move(rejoin));
}

RawRelayClient::Flooded RawRelayClient::Flood(std::string_view text, std::uint8_t opcode, std::size_t most)
{
    std::string frames;
    while (frames.size() < 64 * 1024)
        frames += ClientFrame(text, opcode);
    const int socket = beast::get_lowest_layer(_ws).socket().native_handle();
    Flooded flooded;
    std::array<char, 64 * 1024> sink{};
    std::size_t at = 0;
    while (flooded.Sent < most)
    {
        // What comes back is read and dropped, as a flooder who wants the relay to keep answering him does.
        while (::recv(socket, sink.data(), sink.size(), MSG_DONTWAIT) > 0)
        {
        }
        const ssize_t sent = ::send(socket, frames.data() + at, frames.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0)
        {
            flooded.Sent += static_cast<std::size_t>(sent);
            at = (at + static_cast<std::size_t>(sent)) % frames.size();
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            break;
        // Full: the relay is not reading. Once it has taken nothing for a while, the flood is over.
        pollfd writable{.fd = socket, .events = POLLOUT, .revents = 0};
        if (::poll(&writable, 1, 500) <= 0)
            break;
    }
    // Until the relay ends the connection: the end of the stream, or its reset.
    pollfd readable{.fd = socket, .events = POLLIN, .revents = 0};
    for (int waited = 0; waited < 100 && ::poll(&readable, 1, 100) >= 0; ++waited)
    {
        const ssize_t read = ::recv(socket, sink.data(), sink.size(), MSG_DONTWAIT);
        if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        {
            flooded.Ended = true;
            break;
        }
    }
    _open = false;
    return flooded;
}

void RawRelayClient::Vanish()
{
    boost::system::error_code ignored;
    beast::get_lowest_layer(_ws).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(_ws).socket().close(ignored);
    _open = false;
}

void RawRelayClient::HoldFewBytes(int bytes)
{
    boost::system::error_code ignored;
    beast::get_lowest_layer(_ws).socket().set_option(asio::socket_base::receive_buffer_size(bytes), ignored);
}

RaiseEvent Event(std::string content, EventCache cache)
{
    RaiseEvent event;
    event.Code = 100;
    event.Content = std::move(content);
    event.Cache = cache;
    return event;
}
int Answer(RawRelayClient& client)
{
    std::unique_ptr<RelayMessage> answer = client.Read();
    while (answer && !dynamic_cast<RoomJoined*>(answer.get()) && !dynamic_cast<ErrorReply*>(answer.get()))
        answer = client.Read();
    if (dynamic_cast<RoomJoined*>(answer.get()))
        return Protocol::Relay::RelayCodes::Ok;
    auto* error = dynamic_cast<ErrorReply*>(answer.get());
    return error ? error->Code : -1;
}

int JoinByName(RawRelayClient& client, const std::string& name)
{
    JoinRoom join;
    join.RoomName = name;
    client.Send(join);
    return Answer(client);
}

int Create(RawRelayClient& client, const std::string& name, RoomOptions options)
{
    CreateRoom create;
    create.RoomName = name;
    create.Options = std::move(options);
    client.Send(create);
    return Answer(client);
}
}
