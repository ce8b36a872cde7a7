#include "server/relay/relay_channel.h"

#include "server/relay/channel_outbox.h"
#include "server/relay/connection_guard.h"

#include <boost/asio/bind_allocator.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <array>
#include <optional>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr auto AsTuple = asio::as_tuple(asio::use_awaitable);

/// How long a connection that is being ended may take to say goodbye, and one that went past its budget to take it.
constexpr auto CloseGrace = std::chrono::seconds(5);
constexpr auto ShedGrace = std::chrono::seconds(1);

/// Whether the upgrade's key is what every client sends: 16 bytes in base64, which is 22 characters and `==`, the last
/// of the 22 holding only the 16th byte's last two bits. The stream itself refuses only a key too long to hold.
bool WellFormedKey(const UpgradeRequest& request)
{
    if (request.count(http::field::sec_websocket_key) != 1)
        return false;
    const std::string_view key = request[http::field::sec_websocket_key];
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (key.size() != 24 || !key.ends_with("==") || key.substr(0, 22).find_first_not_of(Alphabet) != key.npos)
        return false;
    return Alphabet.find(key[21]) % 16 == 0;
}

/// Allocates a handler's operation at its own size. Asio takes a handler's from the blocks that its thread has
/// recycled, and a small operation that waits long would hold one as large as a handler freed just before it.
template <class T>
struct OwnSize
{
    using value_type = T;
    OwnSize() = default;
    template <class U>
    OwnSize(const OwnSize<U>&) noexcept
    {}
    T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t) noexcept { ::operator delete(pointer); }
    template <class U>
    bool operator==(const OwnSize<U>&) const noexcept
    {
        return true;
    }
};

template <class Stream>
class Channel final : public RelayChannel
{
public:
    Channel(Stream stream, const RelayLimits& limits, ConnectionGuard& guard, IChannelEvents& events,
            std::atomic<std::size_t>& nodeQueued)
        : _limits(limits),
          _guard(guard),
          _events(events),
          _ws(StreamOutlet<Stream>(std::move(stream))),
          _executor(_ws.get_executor()),
          _timer(_executor),
          _closeTimer(_executor),
          _outbox(_ws, _executor, _owner, limits.SendQueueBytes, nodeQueued, limits.NodeSendQueueBytes)
    {}

    void Start(UpgradeRequest request, std::shared_ptr<void> owner) override
    {
        _owner = owner;
        asio::co_spawn(_executor, Handshake(std::move(owner), std::move(request)), asio::detached);
    }

    void Enqueue(Frame frame) override
    {
        if (!_outbox.Enqueue(std::move(frame)))
        {
            // He cannot be told: the pipe to him is what is full.
            _guard.Note(Limit::SlowReader);
            Abort();
        }
    }

    void Replay(std::vector<Frame> frames) override { _outbox.Replay(std::move(frames)); }

    void Close(int code) override
    {
        if (_closing || _ended)
            return;
        _closing = true;
        _outbox.SayGoodbye(code);
        _closeTimer.expires_after(CloseGrace);
        _closeTimer.async_wait([this, owner = _owner.lock()](boost::system::error_code error) {
            if (!error)
                Abort();
        });
    }

    void Shed(int code, bool linger) override
    {
        if (_ended || _shed)
            return;
        _shed = true;
        // Whatever the stream would read next fails at once: the frames behind this one in a read under way, or the
        // answer that a close under way waits for.
        _ws.next_layer().StopReading();
        if (!std::exchange(_closing, true))
        {
            _outbox.SayGoodbye(code, false, [this, linger] {
                if (linger || _ended)
                    return;
                _closeTimer.cancel();
                Abort();
                Finish(_owner.lock());
            });
        }
        _closeTimer.cancel();
        _closeTimer.expires_after(ShedGrace);
        _closeTimer.async_wait([this, owner = _owner.lock()](boost::system::error_code error) {
            if (error)
                return;
            Abort();
            Finish(owner);
        });
    }

    void Abort() override { _outbox.Cut(); }

    void Greeted(std::size_t frameBytes) override
    {
        _ws.read_message_max(frameBytes);
        if (!std::exchange(_greeted, true) && !_closing)
            _closeTimer.cancel();
    }

    bool Closing() const override { return _closing || _ended; }
    bool Ended() const override { return _ended; }
    const asio::any_io_executor& Executor() const override { return _executor; }

private:
    // Each coroutine and each handler holds the owner, which holds the channel, for as long as it runs or waits.

    /// Answers the upgrade and starts reading. It ends once the connection is open, so that an idle connection holds
    /// no frame of it, nor the upgrade's headers.
    asio::awaitable<void> Handshake(std::shared_ptr<void> owner, UpgradeRequest request)
    {
        const std::string_view target = request.target();
        if (target != "/relay" && !target.starts_with("/relay?"))
        {
            http::response<http::string_body> refusal{http::status::not_found, request.version()};
            refusal.set(http::field::content_type, "text/plain; charset=utf-8");
            refusal.body() = "Nothing is here.\n";
            refusal.keep_alive(false);
            refusal.prepare_payload();
            co_await http::async_write(_ws.next_layer().next_layer(), refusal, AsTuple);
            co_return Finish(std::move(owner));
        }
        // Refused as the stream refuses its other malformed headers, in the same words. A key that is missing is left
        // to the stream, which says so.
        if (request.count(http::field::sec_websocket_key) > 0 && !WellFormedKey(request))
        {
            websocket::response_type refusal{http::status::bad_request, request.version()};
            refusal.body() = boost::system::error_code(websocket::error::bad_sec_key).message();
            refusal.prepare_payload();
            refusal.set(http::field::server, "crovask-server");
            co_await http::async_write(_ws.next_layer().next_layer(), refusal, AsTuple);
            co_return Finish(std::move(owner));
        }

        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        _ws.set_option(timeouts);
        _ws.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& response) { response.set(http::field::server, "crovask-server"); }));
        _ws.read_message_max(_limits.HelloFrameBytes);
        _ws.auto_fragment(false);
        _ws.control_callback([this](websocket::frame_type kind, std::string_view payload) {
            if (kind == websocket::frame_type::pong)
                _lastHeard = Clock::now();
            if (_shed)
                _guard.ReadAfterCut();
            if (kind != websocket::frame_type::close)
                _events.Control(payload.size());
        });

        if (auto [error] = co_await _ws.async_accept(request, AsTuple); error)
            co_return Finish(std::move(owner));
        // A full socket is waited for rather than blocked on.
        boost::system::error_code ignored;
        beast::get_lowest_layer(_ws).socket().non_blocking(true, ignored);
        _outbox.Open();
        _lastHeard = Clock::now();
        Watch();
        // Until the close, the close timer waits for the peer to say who he is.
        _closeTimer.expires_after(_limits.HelloTimeOut);
        _closeTimer.async_wait([this, owner = _owner.lock()](boost::system::error_code error) {
            if (error || _greeted || _closing || _ended)
                return;
            _guard.Note(Limit::HelloTimeOut);
            _events.TimedOut();
        });
        ReadMessage();
    }

    // Reading is a chain of handlers rather than a coroutine, for the same reason as the watch: every idle connection
    // has a read waiting, and a handler waits with less than a coroutine's frames.

    void ReadMessage()
    {
        _buffer.clear();
        // The start of a message is waited for apart, in a few bytes of the channel's own, so that the message's
        // buffer is not held while nothing comes: the watch lets it go once the connection has been silent for a
        // while. A message that fits there whole, as most events do, is taken from there in the same handler.
        _waitingForMessage = true;
        _ws.async_read_some(
            asio::buffer(_start), [this, owner = _owner.lock()](boost::system::error_code error, std::size_t read) {
                _waitingForMessage = false;
                if (!error && _ws.is_message_done())
                    return Whole(std::string_view(_start.data(), read));
                _messageBegan = Clock::now();
                _buffer.commit(asio::buffer_copy(_buffer.prepare(read), asio::buffer(_start.data(), read)));
                ReadRest(error);
            });
    }

    void ReadRest(boost::system::error_code error)
    {
        if (!error && !_ws.is_message_done())
        {
            _ws.async_read_some(
                _buffer, 0,
                [this, owner = _owner.lock()](boost::system::error_code failed, std::size_t) { ReadRest(failed); });
            return;
        }
        if (error)
        {
            if (error == websocket::error::message_too_big)
                _guard.Note(Limit::FrameTooLarge);
            // A connection being shed ends once its goodbye has gone, or its second is over.
            if (_shed)
                return;
            return Finish(_owner.lock());
        }
        _messageBegan.reset();
        Whole(std::string_view(static_cast<const char*>(_buffer.data().data()), _buffer.size()));
        // A connection that once sent a large message does not keep its room for the rest of its life.
        if (_buffer.capacity() > 16 * 1024)
        {
            _buffer.clear();
            _buffer.shrink_to_fit();
        }
    }

    /// One whole message has come: told, and the next one read.
    void Whole(std::string_view message)
    {
        _lastHeard = _lastMessage = Clock::now();
        if (_shed)
            _guard.ReadAfterCut();
        if (!_closing)
            _events.Received(message, _ws.got_text());
        // Past its budget, nothing more is read: what it sends waits in its socket until the connection is cut.
        if (!_shed)
            ReadMessage();
    }

    /// Nothing more is read: the connection has ended.
    void Finish(std::shared_ptr<void> owner)
    {
        if (!std::exchange(_ended, true))
        {
            _timer.cancel();
            _closeTimer.cancel();
            _outbox.End();
            _events.Ended();
        }
        asio::co_spawn(_executor, Drain(std::move(owner)), asio::detached);
    }

    /// Closing a socket with unread bytes in it resets the connection, and the peer may then lose the close frame
    /// that says why. So the rest of what he sends is read and dropped, for a moment, before the socket closes.
    asio::awaitable<void> Drain([[maybe_unused]] std::shared_ptr<void> owner)
    {
        auto& tcp = beast::get_lowest_layer(_ws);
        boost::system::error_code error;
        tcp.socket().shutdown(asio::ip::tcp::socket::shutdown_send, error);
        tcp.expires_after(std::chrono::seconds(2));
        char sink[4096];
        while (!error && tcp.socket().is_open())
            std::tie(error, std::ignore) = co_await tcp.async_read_some(asio::buffer(sink), AsTuple);
        tcp.close();
    }

    /// Pings, and tells of a connection that has fallen silent or is sending a message without end. A timer's handler
    /// rather than a coroutine: every idle connection has one waiting, and a handler costs it less than a frame.
    void Watch()
    {
        if (_ended)
            return;
        _timer.expires_after(_limits.PingInterval);
        // The wait is allocated at its own size: from the thread's recycled blocks it would take one as large as a
        // handler freed just before, such as the handshake's, and hold it for as long as the connection is idle.
        _timer.async_wait(
            asio::bind_allocator(OwnSize<void>(), [this, owner = _owner.lock()](boost::system::error_code error) {
                if (error || _ended)
                    return;
                const Clock::time_point now = Clock::now();
                const bool silent = now - _lastHeard >= _limits.IdleTimeOut;
                const bool endless = _messageBegan && now - *_messageBegan >= _limits.IdleTimeOut;
                if (silent || endless)
                {
                    _guard.Note(Limit::IdleTimeOut);
                    _events.TimedOut();
                    return;
                }
                // No message since the last watch, and none begun: the buffer, unused meanwhile, is given back.
                if (_waitingForMessage && now - _lastMessage >= _limits.PingInterval)
                    _buffer.shrink_to_fit();
                Enqueue(nullptr);
                Watch();
            }));
    }

    const RelayLimits& _limits;
    ConnectionGuard& _guard;
    IChannelEvents& _events;
    websocket::stream<StreamOutlet<Stream>> _ws;
    asio::any_io_executor _executor;
    std::weak_ptr<void> _owner;
    asio::steady_timer _timer;
    asio::steady_timer _closeTimer;
    Clock::time_point _lastHeard = Clock::now();
    std::optional<Clock::time_point> _messageBegan;
    Clock::time_point _lastMessage = Clock::now();
    /// What a message is read into, and the start of each, read apart.
    beast::flat_buffer _buffer;
    std::array<char, 128> _start{};
    bool _waitingForMessage = false;

    ChannelOutbox<Stream> _outbox;
    bool _closing = false;
    bool _ended = false;
    bool _greeted = false;
    bool _shed = false;
};
}

std::unique_ptr<RelayChannel> MakeChannel(beast::tcp_stream stream, const RelayLimits& limits, ConnectionGuard& guard,
                                          IChannelEvents& events, std::atomic<std::size_t>& nodeQueued)
{
    return std::make_unique<Channel<beast::tcp_stream>>(std::move(stream), limits, guard, events, nodeQueued);
}

std::unique_ptr<RelayChannel> MakeChannel(SecureStream stream, const RelayLimits& limits, ConnectionGuard& guard,
                                          IChannelEvents& events, std::atomic<std::size_t>& nodeQueued)
{
    return std::make_unique<Channel<SecureStream>>(std::move(stream), limits, guard, events, nodeQueued);
}
}
