#pragma once

#include <boost/asio/append.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Crovask::Server::Relay
{
/// The layer under a connection's WebSocket stream that every byte to the peer passes. The stream writes its own
/// frames through it (the handshake's answer, pongs, the close), and the channel writes its queued frames beside them,
/// several at once (`BeginOwnWrite`, `EndOwnWrite`). Neither starts while the other's bytes are on their way, so the
/// two never interleave: a write of the stream's own that comes meanwhile waits here, and the channel is told through
/// `WhenFree` once the stream's own write has gone. Each write of the stream's own goes whole before it is reported,
/// so that a frame of it is never split by one of the channel's.
template <class Next>
class StreamOutlet
{
public:
    using executor_type = typename Next::executor_type;
    using next_layer_type = Next;

    explicit StreamOutlet(Next next) : _next(std::move(next)) {}
    StreamOutlet(StreamOutlet&&) = default;

    executor_type get_executor() noexcept { return _next.get_executor(); }
    Next& next_layer() noexcept { return _next; }
    const Next& next_layer() const noexcept { return _next; }

    /// Called once the stream's own write that held the channel back has gone.
    void WhenFree(void (*resume)(void*), void* context)
    {
        _resume = resume;
        _resumeContext = context;
    }

    /// True when the channel may write now; otherwise it waits for `WhenFree`'s call.
    bool BeginOwnWrite()
    {
        if (_streamWriting)
        {
            _channelWaits = true;
            return false;
        }
        _ownWriting = true;
        return true;
    }

    /// The channel's write has gone (or failed): a write of the stream's own that waited for it starts now.
    void EndOwnWrite()
    {
        _ownWriting = false;
        // Start takes the write over, and frees it once it has run.
        if (_waiting)
            _waiting.release()->Start(*this);
    }

    /// A plain connection is read from its socket itself: it has no time limit of its own to keep (the stream above
    /// it watches for silence), and every idle connection has a read waiting, which is smaller so.
    template <class Buffers, class Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler)
    {
        return boost::asio::async_initiate<Handler, void(boost::system::error_code, std::size_t)>(
            [this](auto completion, const Buffers& into) {
                if (_stoppedReading)
                {
                    boost::asio::post(_next.get_executor(),
                                      boost::asio::append(std::move(completion),
                                                          boost::system::error_code(boost::asio::error::shut_down),
                                                          std::size_t{0}));
                    return;
                }
                if constexpr (std::is_same_v<Next, boost::beast::tcp_stream>)
                    _next.socket().async_read_some(into, std::move(completion));
                else
                    _next.async_read_some(into, std::move(completion));
            },
            handler, buffers);
    }

    /// From now on every read fails at once, whoever asks for it (the stream's reading of a message, of a ping or of
    /// the answer to its close), and nothing more is taken from the socket.
    void StopReading() { _stoppedReading = true; }

    template <class Buffers, class Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler)
    {
        return boost::asio::async_initiate<Handler, void(boost::system::error_code, std::size_t)>(
            [this](auto completion, const Buffers& bytes) {
                using Completion = decltype(completion);
                auto write = std::make_unique<StreamWrite<Buffers, Completion>>(bytes, std::move(completion));
                if (_ownWriting)
                    _waiting = std::move(write);
                else
                    write.release()->Start(*this);
            },
            handler, buffers);
    }

private:
    /// A write of the stream's own, started now or once the channel's has gone; it frees itself when it has run.
    struct PendingWrite
    {
        virtual ~PendingWrite() = default;
        virtual void Start(StreamOutlet& outlet) = 0;
    };

    template <class Buffers, class Completion>
    struct StreamWrite final : PendingWrite
    {
        StreamWrite(const Buffers& bytes, Completion completion) : Bytes(bytes), Done(std::move(completion)) {}

        void Start(StreamOutlet& outlet) override
        {
            std::unique_ptr<StreamWrite> self(this);
            outlet._streamWriting = true;
            boost::asio::async_write(
                outlet._next, Bytes,
                [&outlet, self = std::move(self)](boost::system::error_code error, std::size_t written) mutable {
                    Completion done = std::move(self->Done);
                    self.reset();
                    outlet._streamWriting = false;
                    // The channel goes on first: the stream's handler, run last, may be what ends the connection.
                    if (std::exchange(outlet._channelWaits, false) && outlet._resume)
                        outlet._resume(outlet._resumeContext);
                    std::move(done)(error, written);
                });
        }

        Buffers Bytes;
        Completion Done;
    };

    Next _next;
    std::unique_ptr<PendingWrite> _waiting;
    void (*_resume)(void*) = nullptr;
    void* _resumeContext = nullptr;
    bool _ownWriting = false;
    bool _streamWriting = false;
    bool _channelWaits = false;
    bool _stoppedReading = false;
};

/// Closing the WebSocket ends the layer beneath, as it would without this one.
template <class Next>
void teardown(boost::beast::role_type role, StreamOutlet<Next>& outlet, boost::system::error_code& error)
{
    using boost::beast::websocket::teardown;
    teardown(role, outlet.next_layer(), error);
}

template <class Next, class Handler>
void async_teardown(boost::beast::role_type role, StreamOutlet<Next>& outlet, Handler&& handler)
{
    using boost::beast::websocket::async_teardown;
    async_teardown(role, outlet.next_layer(), std::forward<Handler>(handler));
}
}
