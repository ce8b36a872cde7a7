#pragma once

#include "server/relay/relay_peer.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/buffer.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Crovask::Server::Relay
{
/// At most so many frames and bytes go in one write: the frames of a busy member's burst leave together, and a
/// joiner's replay still goes as fast as he reads it rather than all at once. Two buffers a frame stay within what one
/// gathered send takes.
constexpr std::size_t FramesAWrite = 32;
constexpr std::size_t BytesAWrite = 64 * 1024;
/// A write of at most so many bytes, as nearly every echo's is, is copied into one piece and sent as one buffer.
constexpr std::size_t JoinedBytesAWrite = 4 * 1024;

/// Writes a frame's header as the server sends it (final, unmasked, with its length) and returns its length; a
/// null frame is an empty ping.
std::size_t WriteFrameHeader(const Frame& frame, std::uint8_t* header);

/// The frames of one write, their headers and the buffers that gather them, held until the write has gone.
struct WriteBatch
{
    std::vector<Frame> Frames;
    std::vector<std::array<std::uint8_t, 10>> Headers;
    std::vector<boost::asio::const_buffer> Buffers;
    /// The same bytes in one piece, for a stream that takes one buffer a write (TLS seals it as few records as it
    /// fills).
    std::vector<char> Joined;
    std::size_t Bytes = 0;

    void Add(Frame frame);
    /// Lays the headers and frames out as buffers, in order.
    void Gather();
    /// Writes the headers and frames into `Joined`, in order.
    void Join();
    /// Drops from the front of the buffers what a partial send has taken.
    void Skip(std::size_t written);
    void Clear();

    /// A batch from the ones this thread has finished with, or a new one: a busy connection writes without
    /// allocating, and an idle one holds none.
    static std::unique_ptr<WriteBatch> Take();
    static void Give(std::unique_ptr<WriteBatch> batch);
};

/// Runs `write(channel)` once the handlers that wait on this thread's context now have run, for the channels that
/// asked: what one turn of the loop queues for a peer leaves in one write, and a turn costs one handler, not one a
/// peer. `owner` keeps the channel until then. Called on the context's own thread.
void WriteAfterThisTurn(const boost::asio::any_io_executor& executor, void (*write)(void*), void* channel,
                        std::shared_ptr<void> owner);

/// While one lives on a thread, the writes asked for there with `WriteAfterThisTurn` wait for its end instead: work
/// that hands many connections their frames at once, as a room's echoes come to its members, has them written as it
/// ends rather than in a handler of their own a turn later. Those asked for before it still wait for their turn.
class WritesAtEnd
{
public:
    WritesAtEnd();
    ~WritesAtEnd();
    WritesAtEnd(const WritesAtEnd&) = delete;
    WritesAtEnd& operator=(const WritesAtEnd&) = delete;

private:
    int _exceptions;
};
}
