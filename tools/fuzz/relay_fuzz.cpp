// Feeds the relay what an attacker might send, in three ways chosen by the first byte of the input: a message text
// to the readers alone, the full one and the plain one that takes events; raw bytes on a WebSocket connection, for the
// frame parser; and a line-separated series of messages from two clients in one room, for the handling of requests.
// After each input the relay must still answer a ping from a client that did nothing wrong.

#include "protocol/relay/relay_messages.h"
#include "server/relay/event_echo.h"
#include "server/relay/relay_service.h"
#include "server/relay/room_directory.h"
#include "server/transport/listener.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using namespace Crovask;
using namespace Crovask::Server;
using namespace std::chrono_literals;

struct Node
{
    Node()
        : quiet([](ServerLog::Level, std::string_view) {}),
          listener("127.0.0.1", 0, 2, 1),
          relay(listener.Contexts(), std::make_unique<Relay::LocalRoomDirectory>(), "fuzz", {},
                Relay::RelayLimits{.PingInterval = 200ms, .IdleTimeOut = 1s})
    {
        listener.SetWebSocketService(&relay);
        listener.Start();
    }

    /// Ends the rooms and connections and joins every thread of the node.
    void Stop()
    {
        relay.Shutdown();
        listener.Stop();
    }

    ServerLog::Capture quiet;
    Listener listener;
    Relay::RelayService relay;
};

// Never destroyed, only stopped: the fuzzer leaves by exit(), and the node's threads must be gone before the
// statics they use are destroyed (a room's timer writing a message with the destroyed table of message types).
Node* TheNode = nullptr;

class Client
{
public:
    /// Whether the connection is up is for `Send` to find out: the harness's own failures are not the relay's.
    explicit Client(std::uint16_t port) : _ws(_context)
    {
        // libFuzzer's timers interrupt system calls now and then; an interrupted attempt is made again.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            boost::system::error_code error;
            beast::get_lowest_layer(_ws).close();
            beast::get_lowest_layer(_ws).connect({asio::ip::make_address("127.0.0.1"), port}, error);
            if (!error)
                _ws.handshake("127.0.0.1", "/relay", error);
            if (error != asio::error::interrupted)
                return;
        }
    }

    bool Send(std::string_view text)
    {
        boost::system::error_code error;
        _ws.write(asio::buffer(text), error);
        return !error;
    }

    /// Reads until a message holding `what` comes, the connection ends or the time is up.
    bool AwaitText(std::string_view what, std::chrono::milliseconds timeout)
    {
        bool found = false;
        bool failed = false;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::function<void()> next = [&] {
            _buffer.clear();
            _ws.async_read(_buffer, [&](boost::system::error_code error, std::size_t) {
                if (error)
                {
                    failed = true;
                    return;
                }
                if (beast::buffers_to_string(_buffer.data()).find(what) != std::string::npos)
                    found = true;
                else
                    next();
            });
        };
        next();
        _context.restart();
        while (!found && !failed && std::chrono::steady_clock::now() < deadline)
            _context.run_one_until(deadline);
        beast::get_lowest_layer(_ws).close();
        _context.restart();
        _context.run();
        return found;
    }

    asio::io_context _context;
    websocket::stream<beast::tcp_stream> _ws;
    beast::flat_buffer _buffer;
};

/// A Hello whose name the relay takes: it holds names to the rule of display names.
std::string Hello(std::string_view user)
{
    return std::string(R"({"$type":"Hello","AppVersion":"cvk1","UserId":")") + std::string(user) +
           R"(","Name":"Fuzz player"})";
}

const std::string JoinRoom = R"({"$type":"JoinOrCreateRoom","RoomName":"Fuzz","Options":{"MemberTimeToLive":100}})";

void RawBytes(std::uint16_t port, std::string_view bytes)
{
    asio::io_context context;
    websocket::stream<beast::tcp_stream> ws(context);
    boost::system::error_code error;
    beast::get_lowest_layer(ws).connect({asio::ip::make_address("127.0.0.1"), port}, error);
    if (error)
        return;
    ws.handshake("127.0.0.1", "/relay", error);
    if (error)
        return;
    asio::write(beast::get_lowest_layer(ws).socket(), asio::buffer(bytes), error);
    beast::get_lowest_layer(ws).socket().shutdown(asio::ip::tcp::socket::shutdown_send, error);
    char sink[4096];
    beast::get_lowest_layer(ws).expires_after(200ms);
    for (int i = 0; i < 64 && !error; ++i)
        beast::get_lowest_layer(ws).socket().read_some(asio::buffer(sink), error);
}

void Requests(std::uint16_t port, std::string_view lines)
{
    Client a(port);
    Client b(port);
    a.Send(Hello("a"));
    b.Send(Hello("b"));
    a.Send(JoinRoom);
    b.Send(JoinRoom);
    bool toA = true;
    while (!lines.empty())
    {
        const std::size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        (toA ? a : b).Send(line);
        toA = !toA;
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
}

void StopTheNode()
{
    TheNode->Stop();
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TheNode = new Node;
    // Exit runs its handlers and the destructors of statics in the reverse order of their registration, so a
    // handler runs before every static made before it was registered. Each way in is taken once first: whatever
    // static the relay's threads make on their way exists by then, and outlives the threads.
    using namespace std::string_view_literals;
    for (const std::string_view input : {"\0{}"sv, "\1x"sv, "\2{\"$type\":\"Ping\",\"RequestId\":1}"sv})
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    Protocol::Relay::RelayMessage::Types();
    RefusalLog::Shared();
    std::atexit(StopTheNode);
    return 0;
}

/// An event that the relay reads plainly is the one that the full reader reads, and its echo is the full writer's, byte
/// for byte.
void ReadPlainlyAsWhole(std::string_view text)
{
    const std::optional<Relay::PlainEvent> plain = Relay::ReadPlainEvent(text);
    if (!plain)
        return;
    Protocol::Relay::RaiseEvent whole;
    try
    {
        const auto message = Protocol::Relay::ReadFromClient(text);
        const auto* event = std::get_if<Protocol::Relay::RaiseEvent>(&message);
        if (!event)
            std::abort();
        whole = *event;
    }
    catch (const DataError&)
    {
        std::abort();
    }
    if (plain->RequestId != whole.RequestId || plain->Code != whole.Code || plain->Cache != whole.Cache ||
        plain->ContentSize != whole.Content.size())
        std::abort();
    const std::string sender = Relay::Quoted("sender \"7\"");
    Relay::Echo fromPlain = Relay::BeginEcho(*plain, sender.size());
    Relay::Echo fromWhole = Relay::BeginEcho(whole, sender.size());
    Relay::Stamp(fromPlain, 3, 42, sender, true);
    Relay::Stamp(fromWhole, 3, 42, sender, true);
    if (fromPlain.Text != fromWhole.Text)
        std::abort();
}

/// What one end reads is written and read again by that end as the same message.
template <class Message>
void WrittenAsRead(std::string_view text, Message (*read)(std::string_view))
{
    const auto write = [](const auto& message) { return Protocol::Relay::WriteRelayMessage(message); };
    std::string written;
    try
    {
        written = std::visit(write, read(text));
    }
    catch (const DataError&)
    {
        return;
    }
    try
    {
        if (std::visit(write, read(written)) != written)
            std::abort();
    }
    catch (const DataError&)
    {
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::uint16_t port = TheNode->listener.Port();
    switch (data[0] % 3)
    {
    case 0:
        ReadPlainlyAsWhole(rest);
        WrittenAsRead(rest, &Protocol::Relay::ReadFromClient);
        WrittenAsRead(rest, &Protocol::Relay::ReadFromRelay);
        return 0;
    case 1: RawBytes(port, rest); break;
    default: Requests(port, rest); break;
    }

    Client witness(port);
    witness.Send(Hello("witness"));
    witness.Send(R"({"$type":"Ping","RequestId":9})");
    if (!witness.AwaitText("Pong", 5s))
    {
        std::fprintf(stderr, "the relay stopped answering\n");
        std::abort();
    }
    return 0;
}
