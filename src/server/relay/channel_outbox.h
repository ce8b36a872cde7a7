#pragma once

#include "protocol/relay/relay_codes.h"
#include "server/relay/frame_queue.h"
#include "server/relay/relay_limits.h"
#include "server/relay/relay_peer.h"
#include "server/relay/stream_outlet.h"
#include "server/relay/write_batch.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Crovask::Server::Relay
{
/// Ends a connection's stream now, whatever is on its way.
template <class WebSocket>
void CutOff(WebSocket& ws)
{
    boost::system::error_code ignored;
    boost::beast::get_lowest_layer(ws).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    boost::beast::get_lowest_layer(ws).close();
}

/// The outgoing half of a connection's channel: the frames queued for the peer, a room's cache replayed to a joiner,
/// and the chain of writes that takes them to the stream in batches, then the close once everything has gone. Every
/// call is made on the connection's own thread.
template <class Stream>
class ChannelOutbox
{
public:
    using WebSocket = boost::beast::websocket::stream<StreamOutlet<Stream>>;

    /// `owner` is kept alive by every write on its way. `nodeQueued` is what waits beyond `KeepingUpBytes` in every
    /// outbox of the node, which this one adds its own to: a reader who keeps up never touches it.
    ChannelOutbox(WebSocket& ws, const boost::asio::any_io_executor& executor, const std::weak_ptr<void>& owner,
                  std::size_t queueBytes, std::atomic<std::size_t>& nodeQueued, std::size_t nodeQueueBytes)
        : _ws(ws),
          _executor(executor),
          _owner(owner),
          _queueBytes(queueBytes),
          _nodeQueued(nodeQueued),
          _nodeQueueBytes(nodeQueueBytes)
    {
        _ws.next_layer().WhenFree([](void* outbox) { static_cast<ChannelOutbox*>(outbox)->WriteNext(); }, this);
    }
    ~ChannelOutbox() { SetQueuedBytes(0); }
    ChannelOutbox(const ChannelOutbox&) = delete;
    ChannelOutbox& operator=(const ChannelOutbox&) = delete;

    /// Writes the frame after everything queued before it; a null frame is a ping. False when it would take the queue
    /// beyond its limit, or when every queue of the node together holds what they may and this one holds more than
    /// a reader who keeps up: nothing is queued then.
    bool Enqueue(Frame frame)
    {
        if (_ended || _goodbyeQueued)
            return true;
        const std::size_t queued = _queuedBytes + (frame ? frame->size() : 0);
        if (queued > _queueBytes)
            return false;
        const std::size_t slower = BeyondKeepingUp(queued) - BeyondKeepingUp(_queuedBytes);
        if (slower > 0 && _nodeQueued.load(std::memory_order_relaxed) + slower > _nodeQueueBytes)
            return false;
        SetQueuedBytes(queued);
        _queue.push_back(std::move(frame));
        StartWriting();
        return true;
    }

    void Replay(std::vector<Frame> frames)
    {
        if (_ended || _goodbyeQueued || frames.empty())
            return;
        // One replay at a time: a member is in one room, and joins it once.
        _replay = std::move(frames);
        _replayed = 0;
        _beforeReplay = _queue.size();
        StartWriting();
    }

    /// Sends the close frame with this code once everything queued has gone, and waits for the peer's answer; or, when
    /// it need not be heard, ends the stream after the frame without reading anything more, for the channel to cut,
    /// and calls `gone`.
    void SayGoodbye(int code, bool hear = true, std::function<void()> gone = {})
    {
        _closeCode = code;
        _hearGoodbye = hear;
        _goodbyeGone = std::move(gone);
        _goodbyeQueued = true;
        StartWriting();
    }

    /// The handshake is done: frames may go.
    void Open()
    {
        _open = true;
        _socket = boost::beast::get_lowest_layer(_ws).socket().native_handle();
        if (!_queue.empty() || Replaying() || _goodbyeQueued)
            StartWriting();
    }

    /// The connection has ended: what waits is dropped, and nothing more goes.
    void End()
    {
        _ended = true;
        SetQueuedBytes(0);
        _queue.clear();
        _replay = {};
    }

    /// Ends the stream now, whatever is on its way (`CutOff`), and writes nothing more to its socket.
    void Cut()
    {
        _socket = -1;
        CutOff(_ws);
    }

private:
    void StartWriting()
    {
        if (!_open || std::exchange(_writing, true))
            return;
        // Whatever else is queued for him in this turn of the loop leaves with this frame, in one write.
        WriteAfterThisTurn(
            _executor, [](void* outbox) { static_cast<ChannelOutbox*>(outbox)->WriteNext(); }, this, _owner.lock());
    }

    // Writing is a chain of handlers rather than a coroutine: a connection's queue empties and fills again with
    // nearly every frame a busy room sends, and each new coroutine would cost allocations of its own. Each handler
    // holds the owner, which holds the channel, until it has run.
    void WriteNext()
    {
        for (;;)
        {
            // Once the stream has begun to close, by either side, nothing but its close goes. The stream closes its
            // socket only once it no longer says it is open, and the channel only through `Cut`: the socket kept here
            // is the connection's for as long as both hold.
            if (_ended || _socket < 0 || (_queue.empty() && !Replaying()) || !_ws.is_open())
            {
                FinishWriting();
                return;
            }
            // A pong or the close of the stream's own is on its way: the outlet calls again once it has gone.
            if (!_ws.next_layer().BeginOwnWrite())
                return;
            _batch = WriteBatch::Take();
            FillBatch(*_batch);
            if (!WrittenAtOnce())
                return;
            _ws.next_layer().EndOwnWrite();
            WriteBatch::Give(std::move(_batch));
        }
    }

    /// Takes the frames that go next, in order: those queued before a replay, the replay, then the rest.
    void FillBatch(WriteBatch& batch)
    {
        while (batch.Frames.size() < FramesAWrite && batch.Bytes < BytesAWrite)
        {
            if (Replaying() && _beforeReplay == 0)
            {
                batch.Add(_replay[_replayed++]);
                if (_replayed == _replay.size())
                    _replay = {};
            }
            else if (!_queue.empty())
            {
                Frame frame = _queue.PopFront();
                if (_beforeReplay > 0)
                    --_beforeReplay;
                if (frame)
                    SetQueuedBytes(_queuedBytes - frame->size());
                batch.Add(std::move(frame));
            }
            else
            {
                break;
            }
        }
    }

    /// Writes the batch: true when it went at once, otherwise `Written` follows once it has gone or failed. A plain
    /// socket takes the frames in one send and is waited for only when full: joined into one piece when they are few
    /// bytes, as an echo is, and gathered otherwise. TLS takes them joined into one piece, which it seals as few
    /// records as they fill.
    bool WrittenAtOnce()
    {
        namespace asio = boost::asio;
        if constexpr (std::is_same_v<Stream, boost::beast::tcp_stream>)
        {
            auto& socket = boost::beast::get_lowest_layer(_ws).socket();
            if (_batch->Bytes <= JoinedBytesAWrite)
            {
                _batch->Join();
                const std::size_t size = _batch->Joined.size();
                const ssize_t sent = ::send(_socket, _batch->Joined.data(), size, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (sent == static_cast<ssize_t>(size))
                    return true;
                if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                {
                    Written(boost::system::error_code(errno, boost::system::system_category()));
                    return false;
                }
                asio::async_write(
                    socket, asio::buffer(_batch->Joined) + static_cast<std::size_t>(std::max<ssize_t>(sent, 0)),
                    [this, owner = _owner.lock()](boost::system::error_code failed, std::size_t) { Written(failed); });
                return false;
            }
            _batch->Gather();
            boost::system::error_code error;
            const std::size_t written = socket.write_some(_batch->Buffers, error);
            if (!error && written == asio::buffer_size(_batch->Buffers))
                return true;
            if (error && error != asio::error::would_block && error != asio::error::try_again)
            {
                Written(error);
                return false;
            }
            _batch->Skip(written);
            asio::async_write(
                socket, _batch->Buffers,
                [this, owner = _owner.lock()](boost::system::error_code failed, std::size_t) { Written(failed); });
        }
        else
        {
            _batch->Join();
            asio::async_write(
                _ws.next_layer().next_layer(), asio::buffer(_batch->Joined),
                [this, owner = _owner.lock()](boost::system::error_code failed, std::size_t) { Written(failed); });
        }
        return false;
    }

    void Written(boost::system::error_code error)
    {
        _ws.next_layer().EndOwnWrite();
        WriteBatch::Give(std::move(_batch));
        if (error)
        {
            Cut();
            FinishWriting();
            return;
        }
        WriteNext();
    }

    void FinishWriting()
    {
        _writing = false;
        if (!_goodbyeQueued || _ended || _closeSent)
            return;
        if (_hearGoodbye)
        {
            _closeSent = true;
            _ws.async_close(CloseReasonFor(_closeCode),
                            [this, owner = _owner.lock()](boost::system::error_code) { Cut(); });
            return;
        }
        // The stream's own close would read what comes until the peer answers; the frame goes as one of the channel's
        // writes instead, after a write of the stream's own that is on its way (`WhenFree` comes back here), and the
        // end of the stream after it. The socket itself is left to the channel to cut: closed with the peer's unread
        // bytes in it, it would be reset, and a peer who reads might lose the frame that says why.
        if (!_ws.next_layer().BeginOwnWrite())
            return;
        _closeSent = true;
        const auto close = static_cast<std::uint16_t>(Protocol::Relay::RelayCodes::CloseCodeOf(_closeCode));
        _closeFrame = {0x88, 0x02, static_cast<std::uint8_t>(close >> 8), static_cast<std::uint8_t>(close & 0xff)};
        boost::asio::async_write(_ws.next_layer().next_layer(), boost::asio::buffer(_closeFrame),
                                 [this, owner = _owner.lock()](boost::system::error_code, std::size_t) {
                                     _ws.next_layer().EndOwnWrite();
                                     boost::system::error_code ignored;
                                     boost::beast::get_lowest_layer(_ws).socket().shutdown(
                                         boost::asio::ip::tcp::socket::shutdown_send, ignored);
                                     if (_goodbyeGone)
                                         std::exchange(_goodbyeGone, {})();
                                 });
    }

    bool Replaying() const { return !_replay.empty(); }

    static std::size_t BeyondKeepingUp(std::size_t bytes)
    {
        return bytes > KeepingUpBytes ? bytes - KeepingUpBytes : 0;
    }

    /// Keeps the node's count of what waits for slow readers in step with this queue.
    void SetQueuedBytes(std::size_t bytes)
    {
        const std::size_t was = BeyondKeepingUp(_queuedBytes);
        const std::size_t now = BeyondKeepingUp(bytes);
        if (now > was)
            _nodeQueued.fetch_add(now - was, std::memory_order_relaxed);
        else if (now < was)
            _nodeQueued.fetch_sub(was - now, std::memory_order_relaxed);
        _queuedBytes = bytes;
    }

    static boost::beast::websocket::close_reason CloseReasonFor(int code)
    {
        return boost::beast::websocket::close_reason(
            static_cast<std::uint16_t>(Protocol::Relay::RelayCodes::CloseCodeOf(code)));
    }

    WebSocket& _ws;
    const boost::asio::any_io_executor& _executor;
    const std::weak_ptr<void>& _owner;
    const std::size_t _queueBytes;
    std::atomic<std::size_t>& _nodeQueued;
    const std::size_t _nodeQueueBytes;

    FrameQueue _queue;
    std::size_t _queuedBytes = 0;
    /// A room's cache on its way to this joiner, how much of it has gone, and the queued frames that go before it.
    std::vector<Frame> _replay;
    std::size_t _replayed = 0;
    std::size_t _beforeReplay = 0;
    bool _writing = false;
    /// The connection's socket, from the handshake's end until it is cut off.
    int _socket = -1;
    /// The write on its way, if any.
    std::unique_ptr<WriteBatch> _batch;
    /// The handshake is done: frames may go.
    bool _open = false;
    bool _goodbyeQueued = false;
    bool _closeSent = false;
    bool _hearGoodbye = true;
    std::function<void()> _goodbyeGone;
    int _closeCode = 0;
    std::array<std::uint8_t, 4> _closeFrame{};
    bool _ended = false;
};
}
