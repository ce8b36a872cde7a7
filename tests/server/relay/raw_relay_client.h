#pragma once

#include "protocol/relay/relay_messages.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Server::Relay::Testing
{
using namespace std::chrono_literals;

/// A WebSocket client that says exactly what a test tells it to, as an attacker's would.
class RawRelayClient
{
public:
    /// Connects to 127.0.0.1, from `from` when it is given (another address of 127/8 for a stranger of his own); from
    /// an IPv6 address to that address itself, where a relay listening on every address hears it.
    explicit RawRelayClient(std::uint16_t port, std::string_view target = "/relay", std::string_view from = {});

    void SendText(std::string_view text);
    template <std::derived_from<Protocol::Relay::RelayMessage> M>
    void Send(M message)
    {
        SendText(Protocol::Relay::WriteRelayMessage(std::move(message)));
    }
    /// A WebSocket ping, which the relay answers with a pong below the protocol.
    void SendPing();
    /// The first piece of a message that never ends.
    void SendUnfinished(std::string_view text);
    /// These messages' frames, masked as a client's are, written straight to the socket in pieces of these sizes
    /// (the last one repeated), a moment apart: the relay may get a frame in several reads, or several in one.
    void SendInPieces(const std::vector<std::string>& texts, const std::vector<std::size_t>& pieces);

    /// The next message, or nothing when none comes in time or the connection has closed.
    std::unique_ptr<Protocol::Relay::RelayMessage> Read(std::chrono::milliseconds timeout = 3s);

    /// The next message, which must be an M.
    template <class M>
    M Expect(std::chrono::milliseconds timeout = 3s)
    {
        std::unique_ptr<Protocol::Relay::RelayMessage> message = Read(timeout);
        auto* typed = dynamic_cast<M*>(message.get());
        if (!typed)
        {
            ADD_FAILURE() << "expected a " << typeid(M).name() << ", got "
                          << (message ? Protocol::Relay::WriteRelayMessage(message) : std::string("nothing"));
            return M{};
        }
        return std::move(*typed);
    }

    /// Reads past other messages until an M comes.
    template <class M>
    M Await(std::chrono::milliseconds timeout = 3s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            std::unique_ptr<Protocol::Relay::RelayMessage> message = Read(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (auto* typed = dynamic_cast<M*>(message.get()))
                return std::move(*typed);
            if (!message)
                break;
        }
        ADD_FAILURE() << "no " << typeid(M).name() << " came";
        return M{};
    }

    /// How a flood went: the bytes the relay's end of the socket took, and whether the relay then ended the connection.
    struct Flooded
    {
        std::size_t Sent = 0;
        bool Ended = false;
    };
    /// Sends this message's frame of the opcode (a text frame, or a ping or pong with it), over and over straight to
    /// the socket, reading and dropping what comes back, until `most` bytes have gone or the socket has taken nothing
    /// for half a second; then waits a few seconds at most for the relay to end the connection. The client is of no use
    /// afterwards.
    Flooded Flood(std::string_view text, std::uint8_t opcode, std::size_t most);

    /// Nothing more arrives for a while, and the connection stays open: one that has ended hears nothing either, and
    /// would show nothing.
    void ExpectQuiet(std::chrono::milliseconds wait = 200ms);

    /// Reads until the relay closes the connection; the close code, or nothing when it stays open.
    std::optional<int> AwaitClose(std::chrono::milliseconds timeout = 3s);

    /// Hello, answered by Welcome.
    Protocol::Relay::Welcome Greet(std::string appVersion, std::string userId,
                                   Protocol::Relay::Properties properties = {}, std::string sessionTicket = {});
    /// Asks for the seat that `first` gave him in the room, with its secret; the answer is the caller's to read.
    void Rejoin(const std::string& room, const Protocol::Relay::RoomJoined& first);
    /// Greets, then makes or joins a room; the answer.
    Protocol::Relay::RoomJoined Enter(const std::string& room, Protocol::Relay::RoomOptions options = {});

    bool Open() const { return _open; }
    /// Why the connection ended, when it was not a close frame.
    const std::string& CloseError() const { return _closeError; }
    /// Ends the TCP connection without a word, as a machine that loses its network does.
    void Vanish();
    /// Takes no more than this much into his socket before he reads, as a reader on a slow line does: what is written
    /// to him beyond it waits in the relay.
    void HoldFewBytes(int bytes);

private:
    void ReadNext();

    boost::asio::io_context _context;
    std::deque<std::string> _arrived;
    bool _reading = false;
    boost::beast::websocket::stream<boost::beast::tcp_stream> _ws;
    boost::beast::flat_buffer _buffer;
    bool _open = true;
    std::optional<int> _closeCode;
    std::string _closeError;
};

/// A raised event's content.
Protocol::Relay::RaiseEvent Event(std::string content,
                                  Protocol::Relay::EventCache cache = Protocol::Relay::EventCache::Room);
/// What a join, a rejoin or a creation was answered, past the news that may come before it: Ok when the room took
/// him in, the code of the refusal, or -1 when nothing answered.
int Answer(RawRelayClient& client);
/// Asks for the room of this name, and answers as `Answer`.
int JoinByName(RawRelayClient& client, const std::string& name);
/// Makes a room of this name, and answers as `Answer`.
int Create(RawRelayClient& client, const std::string& name, Protocol::Relay::RoomOptions options = {});
}
