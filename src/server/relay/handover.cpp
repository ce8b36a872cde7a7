#include "server/relay/handover.h"

#include "server/relay/write_batch.h"

#include <boost/asio/execution/context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

namespace Crovask::Server::Relay::Handover
{
namespace asio = boost::asio;

namespace
{
/// One piece of work: a frame for a peer, or anything else.
struct Task
{
    std::shared_ptr<RelayPeer> Peer;
    Frame Delivery;
    std::function<void()> Work;

    void Run()
    {
        if (Work)
            Work();
        else
            Peer->DeliverHere(std::move(Delivery));
    }
};

using Tasks = std::vector<Task>;

/// The frames handed over in one go are written once they are all queued, each connection's in one write.
void RunAll(Tasks& tasks)
{
    const WritesAtEnd writes;
    for (Task& task : tasks)
        task.Run();
}

/// What one thread has gathered for each thread, until its next flush.
class Outbox
{
public:
    void Add(const asio::any_io_executor& target, Task task)
    {
        asio::execution_context* key = &asio::query(target, asio::execution::context);
        auto found = std::ranges::find(_targets, key, &Target::Key);
        if (found == _targets.end())
        {
            _targets.push_back({.Key = key, .Executor = target, .Pending = {}});
            found = std::prev(_targets.end());
        }
        found->Pending.push_back(std::move(task));
        if (key == _homeContext && _holdingHere > 0)
            return;
        if (!std::exchange(_flushPosted, true))
            asio::post(_home, [this] { Flush(); });
    }

    void HoldHere() { ++_holdingHere; }

    /// The last hold has ended: the work gathered for this thread runs now, or, while an exception unwinds the work
    /// that held it, in the next flush.
    void ReleaseHere(bool unwinding)
    {
        if (--_holdingHere > 0)
            return;
        const auto home = std::ranges::find(_targets, _homeContext, &Target::Key);
        if (home == _targets.end() || home->Pending.empty())
            return;
        if (unwinding)
        {
            if (!std::exchange(_flushPosted, true))
                asio::post(_home, [this] { Flush(); });
            return;
        }
        // Work run here may give more; it goes into the next flush.
        Tasks here = std::move(_spareHere);
        here.swap(home->Pending);
        RunAll(here);
        here.clear();
        _spareHere = std::move(here);
    }

    /// Whether this thread runs one of the contexts that gather their work.
    bool OnIoThread();

    void Flush()
    {
        _flushPosted = false;
        // Work run here may give more; it goes into the next flush. The vectors are kept from flush to flush, so that
        // a busy thread hands work over without allocating; a flush run inside this one makes its own.
        Tasks here = std::move(_spareHere);
        Batches away = std::move(_spareAway);
        for (Target& target : _targets)
        {
            if (target.Pending.empty())
                continue;
            if (target.Key == _homeContext)
                here.swap(target.Pending);
            else
                away.emplace_back(target.Executor, std::exchange(target.Pending, {}));
        }
        for (auto& [executor, tasks] : away)
            asio::post(executor, [tasks = std::move(tasks)]() mutable { RunAll(tasks); });
        away.clear();
        RunAll(here);
        here.clear();
        _spareHere = std::move(here);
        _spareAway = std::move(away);
    }

private:
    struct Target
    {
        asio::execution_context* Key;
        asio::any_io_executor Executor;
        Tasks Pending;
    };

    using Batches = std::vector<std::pair<asio::any_io_executor, Tasks>>;

    asio::io_context* _homeContext = nullptr;
    asio::any_io_executor _home;
    std::vector<Target> _targets;
    Tasks _spareHere;
    Batches _spareAway;
    bool _flushPosted = false;
    int _holdingHere = 0;
};

std::mutex g_mutex;
std::vector<asio::io_context*> g_contexts;

bool Outbox::OnIoThread()
{
    if (_homeContext && _homeContext->get_executor().running_in_this_thread())
        return true;
    const std::scoped_lock lock(g_mutex);
    const auto found = std::ranges::find_if(
        g_contexts, [](asio::io_context* context) { return context->get_executor().running_in_this_thread(); });
    if (found == g_contexts.end())
        return false;
    _homeContext = *found;
    _home = (*found)->get_executor();
    return true;
}

thread_local Outbox t_outbox;

void Give(const asio::any_io_executor& target, Task task)
{
    // Rooms run on strands over the I/O contexts, so their threads gather too; a thread of no context posts at once.
    if (t_outbox.OnIoThread())
        return t_outbox.Add(target, std::move(task));
    asio::post(target, [task = std::move(task)]() mutable { task.Run(); });
}
}

void Serve(const std::vector<asio::io_context*>& contexts)
{
    const std::scoped_lock lock(g_mutex);
    g_contexts.insert(g_contexts.end(), contexts.begin(), contexts.end());
}

void Forget(const std::vector<asio::io_context*>& contexts)
{
    const std::scoped_lock lock(g_mutex);
    std::erase_if(g_contexts,
                  [&](asio::io_context* context) { return std::ranges::find(contexts, context) != contexts.end(); });
}

void Deliver(const asio::any_io_executor& target, std::shared_ptr<RelayPeer> peer, Frame frame)
{
    Give(target, {.Peer = std::move(peer), .Delivery = std::move(frame), .Work = {}});
}

void Post(const asio::any_io_executor& target, std::function<void()> work)
{
    Give(target, {.Peer = {}, .Delivery = {}, .Work = std::move(work)});
}

void Flush()
{
    if (t_outbox.OnIoThread())
        t_outbox.Flush();
}

HereAtEnd::HereAtEnd() : _exceptions(std::uncaught_exceptions())
{
    if (t_outbox.OnIoThread())
        t_outbox.HoldHere();
    else
        _exceptions = -1;
}

HereAtEnd::~HereAtEnd()
{
    if (_exceptions >= 0)
        t_outbox.ReleaseHere(std::uncaught_exceptions() > _exceptions);
}
}
