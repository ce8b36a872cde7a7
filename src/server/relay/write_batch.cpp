/*
 * Packs WebSocket frames into single writes and puts those writes off so that frames queued close
 * together share one. A batch is filled with `Add`, turned into a buffer list by `Gather` or one
 * piece by `Join`, cut down by `Skip` after a partial send, and given back for reuse. Channels ask
 * to be written through `WriteAfterThisTurn`, and one posted handler an I/O context, or the end of
 * the outermost `WritesAtEnd`, runs their callbacks. Spare batches and pending writes belong to
 * one thread each, so nothing here locks.
 */
#include "server/relay/write_batch.h"

#include <boost/asio/execution/context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>

#include <algorithm>
#include <exception>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;

// Uses the shortest of three length forms, so `header` needs room for 10 bytes. A size of 125
// gives 2 bytes, 300 gives 4 (the last three are 126, 1, 44), and 70000 gives 10.
std::size_t WriteFrameHeader(const Frame& frame, std::uint8_t* header)
{
    constexpr std::uint8_t Final = 0x80;
    constexpr std::uint8_t Text = 0x1;
    constexpr std::uint8_t Ping = 0x9;
    header[0] = Final | (frame ? Text : Ping);
    const std::size_t size = frame ? frame->size() : 0;
    if (size < 126)
    {
        header[1] = static_cast<std::uint8_t>(size);
        return 2;
    }
    if (size <= 0xFFFF)
    {
        header[1] = 126;
        header[2] = static_cast<std::uint8_t>(size >> 8);
        header[3] = static_cast<std::uint8_t>(size);
        return 4;
    }
    header[1] = 127;
    for (int index = 0; index < 8; ++index)
        header[2 + index] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(size) >> (56 - 8 * index));
    return 10;
}

void WriteBatch::Add(Frame frame)
{
    Bytes += frame ? frame->size() : 0;
    Frames.push_back(std::move(frame));
}

void WriteBatch::Gather()
{
    // Sized before the loop because the buffers point into it: growing it later could move the
    // headers and leave earlier buffers dangling.
    Headers.resize(Frames.size());
    Buffers.clear();
    for (std::size_t index = 0; index < Frames.size(); ++index)
    {
        const std::size_t length = WriteFrameHeader(Frames[index], Headers[index].data());
        Buffers.emplace_back(Headers[index].data(), length);
        if (Frames[index] && !Frames[index]->empty())
            Buffers.emplace_back(Frames[index]->data(), Frames[index]->size());
    }
}

void WriteBatch::Join()
{
    // The longest header is 10 bytes, and each frame has one.
    Joined.resize(Bytes + 10 * Frames.size());
    auto* at = reinterpret_cast<std::uint8_t*>(Joined.data());
    for (const Frame& frame : Frames)
    {
        at += WriteFrameHeader(frame, at);
        if (frame)
            at = std::copy(frame->begin(), frame->end(), at);
    }
    // Cuts off the room that shorter headers left: three frames of 100 bytes reserve 330 and keep
    // 306.
    Joined.resize(static_cast<std::size_t>(at - reinterpret_cast<std::uint8_t*>(Joined.data())));
}

void WriteBatch::Skip(std::size_t written)
{
    // With buffers of 2, 100, 2 and 50 bytes and 110 written, the first three go and the last
    // starts 6 bytes in.
    auto first = Buffers.begin();
    while (first != Buffers.end() && written >= first->size())
        written -= (first++)->size();
    if (first != Buffers.end())
        *first += written;
    Buffers.erase(Buffers.begin(), first);
}

void WriteBatch::Clear()
{
    Frames.clear();
    Buffers.clear();
    Joined.clear();
    Bytes = 0;
}

namespace
{
class SpareBatches
{
public:
    std::unique_ptr<WriteBatch> Take()
    {
        if (_spare.empty())
            return std::make_unique<WriteBatch>();
        std::unique_ptr<WriteBatch> batch = std::move(_spare.back());
        _spare.pop_back();
        return batch;
    }

    void Give(std::unique_ptr<WriteBatch> batch)
    {
        // A batch that once joined a replay's large frames is not kept for the small ones that follow.
        if (!batch || _spare.size() >= 256 || batch->Joined.capacity() > 2 * BytesAWrite)
            return;
        // Cleared before it is stored, so a spare batch holds no frames, though its vectors keep
        // their capacity.
        batch->Clear();
        _spare.push_back(std::move(batch));
    }

private:
    std::vector<std::unique_ptr<WriteBatch>> _spare;
};

thread_local SpareBatches t_spareBatches;

class PendingWrites
{
public:
    using Write = void (*)(void*);

    void Add(const asio::any_io_executor& executor, Write write, void* channel, std::shared_ptr<void> owner)
    {
        asio::execution_context* key = &asio::query(executor, asio::execution::context);
        auto found = std::ranges::find(_contexts, key, &Context::Key);
        if (found == _contexts.end())
        {
            // Each context has its own allocation, as posted handlers keep a reference to it while
            // this vector may grow.
            _contexts.push_back(std::make_unique<Context>(key, executor));
            found = std::prev(_contexts.end());
        }
        Context& context = **found;
        context.Pending.push_back({.Run = write, .Channel = channel, .Owner = std::move(owner)});
        // The hold is tested first: setting `Posted` during a hold would make `Release` skip this
        // context and wait for a handler that nobody posted.
        if (_held == 0 && !std::exchange(context.Posted, true))
            asio::post(executor, [&context] { context.RunAll(); });
    }

    void Hold() { ++_held; }

    /// The last hold has ended: what was asked for meanwhile is written now, or, while an exception unwinds the
    /// work that held it, in a handler as before.
    void Release(bool unwinding)
    {
        if (--_held > 0)
            return;
        for (const std::unique_ptr<Context>& context : _contexts)
        {
            // A handler already on its way writes them all.
            if (context->Posted || context->Pending.empty())
                continue;
            if (unwinding)
            {
                context->Posted = true;
                asio::post(context->Executor, [&context = *context] { context.RunAll(); });
            }
            else
            {
                context->RunAll();
            }
        }
    }

private:
    struct Entry
    {
        Write Run;
        void* Channel;
        std::shared_ptr<void> Owner;
    };

    /// One I/O context this thread runs, and the writes its channels asked for meanwhile.
    struct Context
    {
        Context(asio::execution_context* key, asio::any_io_executor executor) : Key(key), Executor(std::move(executor))
        {}

        void RunAll()
        {
            // Reset before the callbacks run, so that a write asked for by one of them posts a new
            // handler instead of being left in `Pending`.
            Posted = false;
            // Writes asked for while these run go in the next turn.
            std::swap(Pending, Running);
            for (const Entry& entry : Running)
                entry.Run(entry.Channel);
            // The owners are let go here, after the whole pass.
            Running.clear();
        }

        asio::execution_context* Key;
        asio::any_io_executor Executor;
        std::vector<Entry> Pending;
        std::vector<Entry> Running;
        bool Posted = false;
    };

    std::vector<std::unique_ptr<Context>> _contexts;
    int _held = 0;
};

thread_local PendingWrites t_pendingWrites;
}

std::unique_ptr<WriteBatch> WriteBatch::Take()
{
    return t_spareBatches.Take();
}

void WriteBatch::Give(std::unique_ptr<WriteBatch> batch)
{
    t_spareBatches.Give(std::move(batch));
}

void WriteAfterThisTurn(const asio::any_io_executor& executor, void (*write)(void*), void* channel,
                        std::shared_ptr<void> owner)
{
    t_pendingWrites.Add(executor, write, channel, std::move(owner));
}

WritesAtEnd::WritesAtEnd() : _exceptions(std::uncaught_exceptions())
{
    t_pendingWrites.Hold();
}

WritesAtEnd::~WritesAtEnd()
{
    // Comparing with the count at construction tells this scope's unwinding from an older one: 0
    // then 1 is unwinding, 1 then 1 is an ordinary end inside somebody else's.
    t_pendingWrites.Release(std::uncaught_exceptions() > _exceptions);
}
}
