/*
 * Serves one client over a WebSocket from the HTTP upgrade until the socket is closed. Serve reads
 * messages, spends the rate limits and passes the text to Handle, which turns to a room, the lobby
 * or the service; what goes out passes through Enqueue into one queue that a single Write
 * coroutine empties. Rooms and the lobby call back through RelayPeer, mostly by posting to the
 * connection's executor, where its unlocked state is changed. A join looks up the directory in
 * offloaded work and comes back to the executor with its result. When reading stops, Run calls
 * Ended and then Drain.
 */
#include "server/relay/relay_connection.h"

#include "protocol/relay/relay_codes.h"
#include "server/relay/handover.h"
#include "server/relay/lobby.h"
#include "server/relay/relay_checks.h"
#include "server/relay/relay_peer.h"
#include "server/relay/relay_service.h"
#include "server/relay/room.h"
#include "server/relay/room_directory.h"
#include "server/transport/server_log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <bitset>
#include <deque>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr auto AsTuple = asio::as_tuple(asio::use_awaitable);

/// A client that sends this many messages that cannot be read is not trying to speak the protocol.
constexpr int MaxBadMessages = 50;
/// How long a connection that is being ended may take to say goodbye.
constexpr auto CloseGrace = std::chrono::seconds(5);

/// The limits that are logged once a connection, however often they are reached.
enum class Limit : std::uint8_t
{
    BadMessage,
    TooMuch,
    FrameTooLarge,
    SlowReader,
    IdleTimeOut,
    Refused,
    // Gives the size of the bitset that remembers what was logged, so it must stay last.
    Count
};

/// What the relay's own codes close a WebSocket with: 4000 and the last three digits of the code.
websocket::close_reason CloseReasonFor(int code)
{
    if (code == Codes::Ok)
        return websocket::close_reason(websocket::close_code::normal);
    // The range from 4000 to 4999 is the one WebSocket leaves to applications. A code of 12345
    // would close with 4345, and codes that share their last three digits close alike.
    return websocket::close_reason(static_cast<std::uint16_t>(4000 + code % 1000));
}

/// Messages and bytes that refill with time, and are spent by each message that arrives.
class TokenBucket
{
public:
    TokenBucket(double burst, double perSecond) : _tokens(burst), _burst(burst), _perSecond(perSecond) {}

    // Refills for the time since the last call, up to the burst, then spends the amount or
    // refuses. With a burst of 10 and 5 a second, an empty bucket holds 2.5 after half a second:
    // Take(1) leaves 1.5, while Take(3) is refused and leaves the 2.5. An amount above the burst
    // can never be taken, so the byte burst has to cover the largest message that should pass.
    bool Take(double amount, Clock::time_point now)
    {
        const std::chrono::duration<double> elapsed = now - _last;
        _last = now;
        _tokens = std::min(_burst, _tokens + elapsed.count() * _perSecond);
        if (_tokens < amount)
            return false;
        _tokens -= amount;
        return true;
    }

private:
    double _tokens;
    double _burst;
    double _perSecond;
    Clock::time_point _last = Clock::now();
};

std::string WhatLimit(Limit limit)
{
    switch (limit)
    {
    case Limit::BadMessage: return "sent a message that could not be read";
    case Limit::TooMuch: return "sent faster than its limit";
    case Limit::FrameTooLarge: return "sent a message larger than its limit";
    case Limit::SlowReader: return "read too slowly and was dropped";
    case Limit::IdleTimeOut: return "fell silent, or began a message it never ended";
    case Limit::Refused: return "asked for something the relay refuses";
    case Limit::Count: break;
    }
    return "reached a limit";
}

template <class Stream>
class RelayConnection final : public RelayPeer
{
public:
    // Members are initialised in the order of their declaration, not of this list: _limits must
    // stay declared above the two buckets, and _ws above _executor, which both timers are built
    // from.
    RelayConnection(RelayService& service, Stream stream, std::string remote)
        : _service(service),
          _limits(service.Limits()),
          _ws(std::move(stream)),
          _executor(_ws.get_executor()),
          _remote(std::move(remote)),
          _timer(_executor),
          _closeTimer(_executor),
          _messages(_limits.BurstMessages, _limits.MessagesPerSecond),
          _bytes(_limits.BurstBytes, _limits.BytesPerSecond)
    {}

    // Kept out of the constructor because shared_from_this needs a shared_ptr that already owns
    // the object. Registering comes before Run is spawned, so the id is set by the time anything
    // is logged or unregistered.
    void Start(UpgradeRequest request)
    {
        _id = _service.Register(shared_from_this());
        asio::co_spawn(_executor, Run(Self(), std::move(request)), asio::detached);
    }

    // -- RelayPeer: called from rooms and the lobby, on any thread ----------------------------------------------------

    void Deliver(Frame frame) override { Handover::Deliver(_executor, Self(), std::move(frame)); }

    // Skips the hop that Deliver makes, so the caller must already be on this connection's
    // executor: the queue has no lock.
    void DeliverHere(Frame frame) override { Enqueue(std::move(frame)); }

    void Entered(std::shared_ptr<Room> room, int actor, Frame joined) override
    {
        Handover::Post(_executor, [self = Self(), room = std::move(room), actor, joined = std::move(joined)]() mutable {
            self->_joining = false;
            self->_joinOrCreate.reset();
            // The connection may end while the room is still letting him in. Ended knew of no room
            // then, so the room is told here; otherwise it would keep a member whose connection is
            // gone.
            if (self->_ended)
            {
                room->Disconnected(self);
                return;
            }
            self->_room = std::move(room);
            self->_actor = actor;
            self->Enqueue(std::move(joined));
            // What he changed while the join was on its way goes after it.
            if (std::exchange(self->_changedWhileJoining, false))
                self->_room->SetMemberProperties(self, self->_properties);
        });
    }

    void JoinFailed(std::uint32_t requestId, int code, std::string message) override
    {
        Handover::Post(_executor, [self = Self(), requestId, code, message = std::move(message)]() mutable {
            // Cleared before the retry below, as MayJoin refuses while a join is under way.
            self->_joining = false;
            // Taking the pending join out also clears it, and the retry passes mayRetry as false,
            // so a join-or-create is tried at most twice.
            std::optional<PendingJoin> pending = std::exchange(self->_joinOrCreate, std::nullopt);
            if (pending && code == Codes::GameDoesNotExist && !self->_ended)
            {
                // The room closed between finding it and joining it: made anew, as the request asked.
                return self->OnJoin(Kind::JoinOrCreate, requestId, std::move(pending->Name), &pending->Options, 0, {},
                                    false);
            }
            self->Reply(requestId, code, std::move(message));
        });
    }

    void Removed(const Room* room, std::uint32_t requestId, int code) override
    {
        Handover::Post(_executor, [self = Self(), room, requestId, code] {
            // The pointer is only compared, never followed. A late notice from a room he has
            // already left must not clear the room he is in now; the client still gets RoomLeft
            // either way.
            if (self->_room.get() == room)
            {
                self->_room.reset();
                self->_actor = 0;
            }
            RoomLeft left;
            left.RequestId = requestId;
            left.Code = code;
            self->Enqueue(MakeFrame(std::move(left)));
            // RoomLeft is queued first, because Close stops the queue from taking more.
            if (code == Codes::ShuttingDown || code == Codes::SeatTakenOver)
                self->Close(code);
        });
    }

    std::uint64_t Id() const override { return _id; }

    // Unlike Cut, lets the frames already queued go out and gives the client the code before the
    // socket closes.
    void End(int code) override
    {
        Handover::Post(_executor, [self = Self(), code] { self->Close(code); });
    }

    void Cut() override
    {
        Handover::Post(_executor, [self = Self()] { self->Abort(); });
    }

private:
    std::shared_ptr<RelayConnection> Self() { return std::static_pointer_cast<RelayConnection>(shared_from_this()); }

    // Static, with the pointer taken by value, so that the coroutine's frame keeps the connection
    // alive while it is suspended. Serve and Drain are members and rely on this. Ended comes
    // before Drain so that the room and the lobby do not wait for the socket.
    static asio::awaitable<void> Run(std::shared_ptr<RelayConnection> self, UpgradeRequest request)
    {
        co_await self->Serve(std::move(request));
        self->Ended();
        co_await self->Drain();
    }

    /// Closing a socket with unread bytes in it resets the connection, and the peer may then lose the close frame
    /// that says why. So the rest of what he sends is read and dropped, for a moment, before the socket closes.
    asio::awaitable<void> Drain()
    {
        auto& tcp = beast::get_lowest_layer(_ws);
        boost::system::error_code error;
        tcp.socket().shutdown(asio::ip::tcp::socket::shutdown_send, error);
        // Set once and not renewed in the loop, so two seconds bound the whole drain, however
        // steadily the peer sends. If Abort has already closed the socket, the shutdown above
        // reports an error and the loop is skipped.
        tcp.expires_after(std::chrono::seconds(2));
        char sink[4096];
        while (!error && tcp.socket().is_open())
            std::tie(error, std::ignore) = co_await tcp.async_read_some(asio::buffer(sink), AsTuple);
        tcp.close();
    }

    asio::awaitable<void> Serve(UpgradeRequest request)
    {
        const std::string_view target = request.target();
        // A query is allowed after the path, but a longer path is not: "/relay?a=1" passes and
        // "/relayer" does not.
        if (target != "/relay" && !target.starts_with("/relay?"))
        {
            http::response<http::string_body> refusal{http::status::not_found, request.version()};
            refusal.set(http::field::content_type, "text/plain; charset=utf-8");
            refusal.body() = "Nothing is here.\n";
            refusal.keep_alive(false);
            refusal.prepare_payload();
            co_await http::async_write(beast::get_lowest_layer(_ws), refusal, AsTuple);
            co_return;
        }

        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        // Beast's own idle timeout and pings are turned off because Watch does that work, with the
        // relay's intervals. The suggested handshake timeout stays.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        _ws.set_option(timeouts);
        _ws.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& response) { response.set(http::field::server, "crovask-server"); }));
        // Until Hello is accepted, messages are held to the limit for a Hello; OnHello then sets
        // the one for ordinary frames.
        _ws.read_message_max(_limits.HelloFrameBytes);
        _ws.auto_fragment(false);
        // Beast runs this while a read is in progress. Capturing plain this is enough, since the
        // stream that owns the callback is a member of the connection. A pong counts as a sign of
        // life, so a client with nothing to say is not ended for silence.
        _ws.control_callback([this](websocket::frame_type kind, std::string_view) {
            if (kind == websocket::frame_type::pong)
                _lastHeard = Clock::now();
        });

        if (auto [error] = co_await _ws.async_accept(request, AsTuple); error)
            co_return;
        _lastHeard = Clock::now();
        // Started only once the handshake is done, as there is no WebSocket to ping before that.
        asio::co_spawn(_executor, Watch(Self()), asio::detached);

        beast::flat_buffer buffer;
        for (;;)
        {
            buffer.clear();
            bool begun = false;
            do
            {
                // Reading in pieces, not a whole message at a time, is what lets _messageBegan
                // record when the first part came. Watch needs that to notice a message that never
                // ends.
                auto [error, read] = co_await _ws.async_read_some(buffer, 0, AsTuple);
                if (error)
                {
                    if (error == websocket::error::message_too_big)
                        Note(Limit::FrameTooLarge);
                    co_return;
                }
                if (!begun)
                {
                    begun = true;
                    _messageBegan = Clock::now();
                }
            } while (!_ws.is_message_done());
            _messageBegan.reset();
            _lastHeard = Clock::now();
            // Reading goes on while the connection closes, because the peer's close frame arrives
            // through these reads. Messages that still come are dropped before they spend tokens
            // or change anything.
            if (_closing)
                continue;

            const Clock::time_point now = Clock::now();
            // One token pays for the message and one for each of its bytes. If the first bucket
            // refuses, the second is not charged; if the second refuses, the message's token is
            // already spent.
            if (!_messages.Take(1, now) || !_bytes.Take(static_cast<double>(buffer.size()), now))
            {
                Note(Limit::TooMuch);
                // The message has not been parsed, so its request id is unknown and 0 stands in
                // its place.
                Reply(0, Codes::TooMuch, "too many messages; this one was dropped");
                continue;
            }
            if (!_ws.got_text())
            {
                Bad("messages are JSON text");
                continue;
            }
            // The view points into the buffer, so Handle must be done with the text when it
            // returns. It is an ordinary function, not a coroutine, and cannot be suspended
            // halfway.
            Handle(std::string_view(static_cast<const char*>(buffer.data().data()), buffer.size()));
            // A connection that once sent a large message does not keep its room for the rest of its life.
            if (buffer.capacity() > 16 * 1024)
            {
                // shrink_to_fit keeps room for the bytes still readable, so they are cleared first
                // to let the storage go.
                buffer.clear();
                buffer.shrink_to_fit();
            }
        }
    }

    /// Pings, and ends a connection that has fallen silent or is sending a message without end.
    static asio::awaitable<void> Watch(std::shared_ptr<RelayConnection> self)
    {
        while (!self->_ended)
        {
            self->_timer.expires_after(self->_limits.PingInterval);
            if (auto [error] = co_await self->_timer.async_wait(AsTuple); error || self->_ended)
                co_return;
            const Clock::time_point now = Clock::now();
            // Checked once per ping interval, so the end can come up to one interval late. With
            // pings every 10 s and a time-out of 30 s, a client last heard at 1 s passes at 30 s,
            // with 29 s of silence, and is ended at 40 s.
            const bool silent = now - self->_lastHeard >= self->_limits.IdleTimeOut;
            // Needed besides the test for silence: pongs may arrive between the pieces of a
            // message and keep _lastHeard fresh while the message itself never finishes.
            const bool endless = self->_messageBegan && now - *self->_messageBegan >= self->_limits.IdleTimeOut;
            if (silent || endless)
            {
                self->Note(Limit::IdleTimeOut);
                self->Close(Codes::IdleTimeOut);
                co_return;
            }
            // The ping waits its turn behind the queued frames, and its pong is what renews
            // _lastHeard.
            self->Enqueue(nullptr);
        }
    }

    // -- Writing ----------------------------------------------------------------------------------------------------

    /// A null frame is a ping.
    void Enqueue(Frame frame)
    {
        // Once the goodbye is queued nothing may follow it, so late frames from rooms and the
        // lobby are dropped here without a word.
        if (_ended || _goodbyeQueued)
            return;
        const std::size_t size = frame ? frame->size() : 0;
        // With a limit of 1000 bytes and 900 waiting, a frame of 100 still fits and one of 101
        // ends the connection. A ping counts as 0 bytes.
        if (_queuedBytes + size > _limits.SendQueueBytes)
        {
            // He cannot be told: the pipe to him is what is full.
            Note(Limit::SlowReader);
            Abort();
            return;
        }
        _queuedBytes += size;
        _queue.push_back(std::move(frame));
        // Beast allows one write at a time on a stream. _writing makes sure that one Write
        // coroutine runs, and a frame queued meanwhile is picked up by its loop.
        if (!std::exchange(_writing, true))
            asio::co_spawn(_executor, Write(Self()), asio::detached);
    }

    static asio::awaitable<void> Write(std::shared_ptr<RelayConnection> self)
    {
        // The frames that were waiting together leave together: held back by the socket until the last of them is
        // written, they go in as few packets as they fill rather than one each.
        std::size_t held = 0;
        while (!self->_queue.empty() && !self->_ended)
        {
            // held counts the frames that were waiting when the socket was corked. With three
            // waiting it goes 3, 2, 1, 0 and the socket is let go after the third; frames queued
            // in the meantime belong to the next batch, so a steady stream cannot keep the socket
            // corked.
            if (held == 0 && self->_queue.size() > 1 && self->HoldBack(true))
                held = self->_queue.size();
            // Moved out before the await, since Ended may clear the queue while the write is under
            // way. Its bytes leave _queuedBytes now too, so the limit covers what waits and not
            // what is being written.
            Frame frame = std::move(self->_queue.front());
            self->_queue.pop_front();
            boost::system::error_code error;
            if (frame)
            {
                self->_queuedBytes -= frame->size();
                std::tie(error, std::ignore) = co_await self->_ws.async_write(asio::buffer(*frame), AsTuple);
            }
            else
            {
                std::tie(error) = co_await self->_ws.async_ping({}, AsTuple);
            }
            if (error)
            {
                self->Abort();
                break;
            }
            if (held > 0 && --held == 0)
                self->HoldBack(false);
        }
        // Reached with frames still held when the loop stopped early, on an error or because the
        // connection ended.
        if (held > 0)
            self->HoldBack(false);
        self->_writing = false;
        // Only here is the close frame sent, after the queue has run empty, so the client gets the
        // frames queued before the goodbye. async_close also waits for the peer's answer;
        // _closeTimer cuts that wait short if none comes.
        if (self->_closing && !self->_ended && !std::exchange(self->_closeSent, true))
        {
            co_await self->_ws.async_close(CloseReasonFor(self->_closeCode), AsTuple);
            self->Abort();
        }
    }

    /// Corks the socket, or lets what it holds go; false when it cannot.
    bool HoldBack(bool hold)
    {
        auto& socket = beast::get_lowest_layer(_ws).socket();
        const int value = hold ? 1 : 0;
        return socket.is_open() && setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_CORK, &value, sizeof value) == 0;
    }

    /// Says why, then closes once everything queued has gone; a peer that does not let it go is cut off.
    void Close(int code)
    {
        if (_closing || _ended)
            return;
        // These three codes get no error reply and are carried by the close reason alone. For the
        // last two, Removed has already queued a RoomLeft with the code when it was what called
        // Close.
        if (code != Codes::Ok && code != Codes::ShuttingDown && code != Codes::SeatTakenOver)
            Reply(0, code, "the relay ends this connection");
        // The flags are set after the reply, because Enqueue would drop it once _goodbyeQueued is
        // true.
        _closing = true;
        _closeCode = code;
        _goodbyeQueued = true;
        // His room need not wait for the goodbye: a connection being ended is one he has lost.
        if (_room)
            _room->Disconnected(Self());
        // Let go here so that Ended does not report the same loss to the room again.
        _room.reset();
        // Write is started even if the queue is empty, as it is Write that sends the close frame.
        // If one is running, it sees _closing when its loop ends.
        if (!std::exchange(_writing, true))
            asio::co_spawn(_executor, Write(Self()), asio::detached);
        _closeTimer.expires_after(CloseGrace);
        _closeTimer.async_wait([self = Self()](boost::system::error_code error) {
            // Ended cancels the timer, which calls this with an error, and then there is nothing
            // left to cut.
            if (!error)
                self->Abort();
        });
    }

    // Closes the socket and touches no other state. The read pending in Serve then fails, Serve
    // returns, and Run calls Ended, which does the cleaning up. It may be called more than once.
    void Abort()
    {
        boost::system::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).close();
    }

    void Ended()
    {
        // Set before anything is released, so that Watch and Write stop at their next test and a
        // join still on its way is undone in Entered.
        if (std::exchange(_ended, true))
            return;
        _timer.cancel();
        _closeTimer.cancel();
        // Close has usually let the room go already. This covers a connection that was lost
        // without Close, and a room that was entered after it.
        if (_room)
            _room->Disconnected(Self());
        _room.reset();
        if (_inLobby)
            _service.Lobby().Leave(this, _appVersion);
        _queue.clear();
        // Comes last: by now the room and the lobby have been told.
        _service.Unregister(_id);
    }

    // -- Requests ---------------------------------------------------------------------------------------------------

    void Reply(std::uint32_t requestId, int code, std::string message)
    {
        ErrorReply reply;
        reply.RequestId = requestId;
        reply.Code = code;
        reply.Message = std::move(message);
        Enqueue(MakeFrame(std::move(reply)));
    }

    /// Refuses a request that breaks the rules of the protocol, and logs it once.
    void Refuse(std::uint32_t requestId, int code, const std::string& reason)
    {
        // Tested before Note, which sets the bit. Note writes no line for this limit, since the
        // reason logged here says more. Refusals do not count towards MaxBadMessages.
        if (!_logged[static_cast<std::size_t>(Limit::Refused)])
        {
            Note(Limit::Refused);
            ServerLog::Info("Connection {}: {}", _id, reason);
        }
        Reply(requestId, code, reason);
    }

    void Bad(const std::string& reason)
    {
        // The reason can come from the parser's error, so the log takes at most 160 characters of
        // it.
        if (!_logged[static_cast<std::size_t>(Limit::BadMessage)])
            ServerLog::Info("Connection {} from {}: {}", _id, _remote, reason.substr(0, 160));
        Note(Limit::BadMessage);
        Reply(0, Codes::BadRequest, reason);
        // The count is never reset, so it covers the connection's whole life: the fiftieth
        // unreadable message closes it, however many good ones came between.
        if (++_badMessages >= MaxBadMessages)
            Close(Codes::BadRequest);
    }

    void Note(Limit limit)
    {
        const auto bit = static_cast<std::size_t>(limit);
        if (_logged[bit])
            return;
        _logged[bit] = true;
        if (limit != Limit::Refused && limit != Limit::BadMessage)
            ServerLog::Info("Connection {} from {} {}", _id, _remote, WhatLimit(limit));
    }

    void Handle(std::string_view text)
    {
        std::unique_ptr<RelayMessage> message;
        try
        {
            message = ReadRelayMessage(text);
        }
        catch (const DataError& error)
        {
            Bad(error.what());
            return;
        }
        RelayMessage* m = message.get();
        // Hello is tried before the test of _hello, for it is the one message that may come while
        // that is false.
        if (auto* hello = dynamic_cast<Hello*>(m))
            return OnHello(*hello);
        if (!_hello)
            return Refuse(m->RequestId, Codes::HelloFirst, "the first message is Hello");
        if (dynamic_cast<Ping*>(m))
        {
            Pong pong;
            pong.RequestId = m->RequestId;
            return Enqueue(MakeFrame(pong));
        }
        if (dynamic_cast<JoinLobby*>(m))
            return OnJoinLobby(m->RequestId);
        if (dynamic_cast<LeaveLobby*>(m))
            return OnLeaveLobby(m->RequestId);
        if (auto* create = dynamic_cast<CreateRoom*>(m))
            return OnJoin(Kind::Create, create->RequestId, create->RoomName, &create->Options, 0, {});
        // A join has no options to give, hence the null pointer, which also tells OnJoin to skip
        // checking them. The other two kinds pass 0 and an empty secret, as they do not rejoin.
        if (auto* join = dynamic_cast<JoinRoom*>(m))
            return OnJoin(Kind::Join, join->RequestId, join->RoomName, nullptr, join->RejoinActor,
                          std::move(join->RejoinSecret));
        if (auto* either = dynamic_cast<JoinOrCreateRoom*>(m))
            return OnJoin(Kind::JoinOrCreate, either->RequestId, either->RoomName, &either->Options, 0, {});
        if (auto* random = dynamic_cast<JoinRandomRoom*>(m))
            return OnJoinRandom(*random);
        if (auto* leave = dynamic_cast<LeaveRoom*>(m))
        {
            // _room is set only when Entered has run, so a request sent while the join is still on
            // its way is answered with NotInRoom as well.
            if (!_room)
                return Refuse(leave->RequestId, Codes::NotInRoom, "not in a room");
            return _room->Leave(Self(), leave->RequestId, leave->ForGood);
        }
        if (auto* member = dynamic_cast<SetMemberProperties*>(m))
            return OnSetMemberProperties(*member);
        if (auto* room = dynamic_cast<SetRoomProperties*>(m))
        {
            if (!_room)
                return Refuse(room->RequestId, Codes::NotInRoom, "not in a room");
            if (std::string reason = Checks::RoomChanges(*room); !reason.empty())
                return Refuse(room->RequestId, Codes::BadRequest, reason);
            return _room->SetRoomProperties(Self(), std::move(*room));
        }
        if (auto* event = dynamic_cast<RaiseEvent*>(m))
        {
            if (!_room)
                return Refuse(event->RequestId, Codes::NotInRoom, "not in a room");
            if (event->Code < 0 || event->Code > 255)
                return Refuse(event->RequestId, Codes::BadRequest, "an event's code is from 0 to 255");
            return _room->Raise(Self(), std::move(*event));
        }
        // The text was a readable message of a kind that is not handled above. It counts as a bad
        // one.
        Bad("that message is the relay's to send");
    }

    void OnHello(Hello& hello)
    {
        if (_hello)
            return Refuse(hello.RequestId, Codes::BadRequest, "Hello comes once");
        // Later checks run only while no reason has been found, and nothing is stored until they
        // have all passed. A refused Hello therefore leaves the connection as it was, and the
        // client may send another.
        std::string reason = Checks::Name("the application version", hello.AppVersion);
        if (reason.empty())
            reason = Checks::Name("the member id", hello.UserId);
        if (reason.empty())
            reason = Checks::Name("the member's name", hello.Name, true);
        if (reason.empty())
            reason = Checks::Properties(hello.MemberProperties);
        if (!reason.empty())
            return Refuse(hello.RequestId, Codes::BadRequest, reason);
        _hello = true;
        _appVersion = std::move(hello.AppVersion);
        _userId = std::move(hello.UserId);
        _name = std::move(hello.Name);
        _properties = std::move(hello.MemberProperties);
        _ws.read_message_max(_limits.FrameBytes);
        Welcome welcome;
        welcome.RequestId = hello.RequestId;
        welcome.Node = _service.Node();
        Enqueue(MakeFrame(std::move(welcome)));
    }

    void OnJoinLobby(std::uint32_t requestId)
    {
        if (_room || _joining)
            return Refuse(requestId, Codes::AlreadyInRoom, "the lobby is for those in no room");
        _inLobby = true;
        _service.Lobby().Enter(Self(), _appVersion, requestId);
    }

    void OnLeaveLobby(std::uint32_t requestId)
    {
        if (!_inLobby)
            return Refuse(requestId, Codes::NotInLobby, "not in the lobby");
        LeaveTheLobby(requestId);
    }

    void LeaveTheLobby(std::uint32_t requestId)
    {
        // Cleared first, so that Ended does not leave the lobby a second time.
        _inLobby = false;
        _service.Lobby().Leave(this, _appVersion);
        LobbyLeft left;
        left.RequestId = requestId;
        Enqueue(MakeFrame(left));
    }

    void OnSetMemberProperties(SetMemberProperties& changes)
    {
        if (std::string reason = Checks::Properties(changes.Changes); !reason.empty())
            return Refuse(changes.RequestId, Codes::BadRequest, reason);
        // _properties is the connection's own copy, which goes with the next join. A known key
        // gets the new value; a new one is added only while fewer than 32 are held.
        for (const auto& [key, value] : changes.Changes)
        {
            const auto found = std::ranges::find(_properties, key, &std::pair<std::string, std::int64_t>::first);
            if (found != _properties.end())
                found->second = value;
            else if (_properties.size() < Checks::MaxProperties)
                _properties.emplace_back(key, value);
        }
        // In a room, the change goes there at once. During a join, the request already carries an
        // older copy, so Entered sends the whole set afterwards. Otherwise the change waits in
        // _properties for the next join.
        if (_room)
            _room->SetMemberProperties(Self(), std::move(changes.Changes));
        else if (_joining)
            _changedWhileJoining = true;
    }

    // Create fails if the room exists, Join fails if it does not, and JoinOrCreate takes whichever
    // it finds.
    enum class Kind
    {
        Create,
        Join,
        JoinOrCreate
    };

    /// Why a join cannot start, or nothing.
    bool MayJoin(std::uint32_t requestId)
    {
        if (_service.Stopping())
        {
            Refuse(requestId, Codes::ShuttingDown, "the relay is shutting down");
            return false;
        }
        if (_room || _joining)
        {
            Refuse(requestId, Codes::AlreadyInRoom, "already in a room");
            return false;
        }
        return true;
    }

    // Has lasting effects: it leaves the lobby and marks a join as under way. Call it after the
    // last check that can refuse, because _joining is cleared only by Entered, JoinFailed or a
    // redirect; a plain return after it would block every later join.
    JoinRequest MakeRequest(std::uint32_t requestId)
    {
        // The client did not ask to leave the lobby, so the notice carries request id 0.
        if (_inLobby)
            LeaveTheLobby(0);
        _joining = true;
        _joinOrCreate.reset();
        // The request takes copies, so changes made to the member's properties from here on are
        // not in it.
        return {.RequestId = requestId, .UserId = _userId, .Name = _name, .MemberProperties = _properties};
    }

    /// A join-or-create on its way, kept to be tried once more should the room it found close meanwhile.
    struct PendingJoin
    {
        std::string Name;
        RoomOptions Options;
    };

    void OnJoin(Kind kind, std::uint32_t requestId, std::string name, const RoomOptions* options, int rejoinActor,
                std::string rejoinSecret, bool mayRetry = true)
    {
        if (!MayJoin(requestId))
            return;
        std::string reason = Checks::Name("the room's name", name);
        if (reason.empty() && options)
            reason = Checks::Options(*options);
        if (reason.empty() && rejoinActor < 0)
            reason = "an actor number is positive";
        if (!reason.empty())
            return Refuse(requestId, Codes::BadRequest, reason);

        JoinRequest request = MakeRequest(requestId);
        // The name and options are copied, as the originals go into the offloaded work below.
        if (kind == Kind::JoinOrCreate && mayRetry)
            _joinOrCreate = PendingJoin{.Name = name, .Options = *options};
        request.RejoinActor = rejoinActor;
        request.RejoinSecret = std::move(rejoinSecret);
        // Copied because options points into the message or the pending join, and both are gone by
        // the time the offloaded work runs.
        RoomOptions made = options ? *options : RoomOptions{};
        // This work may run off the connection's executor. Of the connection it uses the service,
        // the executor and _appVersion, which does not change after Hello; results go back through
        // calls that post. Holding self keeps the connection alive until it is done.
        _service.Offload([self = Self(), kind, name = std::move(name), made = std::move(made),
                          request = std::move(request)]() mutable {
            RelayService& service = self->_service;
            RoomLookup lookup;
            if (kind == Kind::Join)
            {
                lookup = service.Directory().Find(self->_appVersion, name);
            }
            else
            {
                // The creator joins inside the callback, before the lookup returns. The request is
                // copied because the code below still needs it when a room was found and none was
                // made.
                lookup = service.Directory().FindOrCreate(self->_appVersion, name, [&] {
                    std::shared_ptr<Room> room = service.MakeRoom(self->_appVersion, name, made, self->_executor);
                    JoinRequest first = request;
                    first.Created = true;
                    room->Join(self, std::move(first));
                    return room;
                });
            }
            // The creator's join is already on its way, and going on would join him twice.
            if (lookup.Created)
                return;
            // A room on another node counts as existing too, so a name is refused to Create
            // wherever the room lives.
            if ((lookup.Local || !lookup.Elsewhere.empty()) && kind == Kind::Create)
                return self->JoinFailed(request.RequestId, Codes::GameIdAlreadyExists, "that room exists");
            self->Go(std::move(lookup), name, std::move(request), Codes::GameDoesNotExist);
        });
    }

    void OnJoinRandom(const JoinRandomRoom& random)
    {
        if (!MayJoin(random.RequestId))
            return;
        JoinRequest request = MakeRequest(random.RequestId);
        _service.Offload([self = Self(), maxMembers = random.MaxMembers, request = std::move(request)]() mutable {
            RoomLookup lookup = self->_service.Directory().FindRandom(self->_appVersion, maxMembers);
            // A failure here has its own code and no pending join behind it, so JoinFailed passes
            // it to the client and does not retry.
            self->Go(std::move(lookup), {}, std::move(request), Codes::NoMatchFound);
        });
    }

    /// Joins the room found, sends the client on to its node, or says there is none.
    void Go(RoomLookup lookup, const std::string& name, JoinRequest request, int absent)
    {
        // The room answers for itself from here, through the RelayPeer methods.
        if (lookup.Local)
            return lookup.Local->Join(Self(), std::move(request));
        if (!lookup.Elsewhere.empty())
        {
            // Posted because Go is called from offloaded work, while these flags belong to the
            // executor. Neither Entered nor JoinFailed will follow a redirect, so the join is
            // ended here. The name is captured by value, since the reference dies with the caller.
            asio::post(_executor, [self = Self(), address = std::move(lookup.Elsewhere), name,
                                   requestId = request.RequestId]() mutable {
                self->_joining = false;
                self->_joinOrCreate.reset();
                Redirect redirect;
                redirect.RequestId = requestId;
                redirect.Address = std::move(address);
                redirect.RoomName = name;
                self->Enqueue(MakeFrame(std::move(redirect)));
            });
            return;
        }
        JoinFailed(request.RequestId, absent, absent == Codes::NoMatchFound ? "no room is free" : "no such room");
    }

    // Held by reference, so the service must outlive its connections.
    RelayService& _service;
    const RelayLimits& _limits;
    websocket::stream<Stream> _ws;
    asio::any_io_executor _executor;
    std::string _remote;
    std::uint64_t _id = 0;
    asio::steady_timer _timer;
    asio::steady_timer _closeTimer;

    TokenBucket _messages;
    TokenBucket _bytes;
    Clock::time_point _lastHeard = Clock::now();
    // Has a value only while a message is partly read.
    std::optional<Clock::time_point> _messageBegan;
    std::bitset<static_cast<std::size_t>(Limit::Count)> _logged;
    int _badMessages = 0;

    std::deque<Frame> _queue;
    // The sizes of the frames in _queue added up, without the one being written; Enqueue adds and
    // Write subtracts.
    std::size_t _queuedBytes = 0;
    bool _writing = false;
    bool _closing = false;
    bool _goodbyeQueued = false;
    bool _closeSent = false;
    int _closeCode = 0;
    bool _ended = false;

    bool _hello = false;
    std::string _appVersion;
    std::string _userId;
    std::string _name;
    Properties _properties;
    bool _inLobby = false;
    // True from MakeRequest until the join's outcome is back on the executor. It keeps a second
    // join, and entry to the lobby, from starting in between.
    bool _joining = false;
    bool _changedWhileJoining = false;
    std::optional<PendingJoin> _joinOrCreate;
    std::shared_ptr<Room> _room;
    int _actor = 0;
};
}

void ServeRelayConnection(RelayService& service, beast::tcp_stream stream, UpgradeRequest request,
                          std::string remoteAddress)
{
    // The local pointer goes when this returns, at once and not when the client leaves. From then
    // on the coroutine that Start spawned keeps the connection alive.
    auto connection =
        std::make_shared<RelayConnection<beast::tcp_stream>>(service, std::move(stream), std::move(remoteAddress));
    connection->Start(std::move(request));
}

void ServeRelayConnection(RelayService& service, SecureStream stream, UpgradeRequest request, std::string remoteAddress)
{
    auto connection =
        std::make_shared<RelayConnection<SecureStream>>(service, std::move(stream), std::move(remoteAddress));
    connection->Start(std::move(request));
}
}
