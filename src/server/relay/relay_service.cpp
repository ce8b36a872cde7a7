/*
 * Holds what the relay's connections and rooms share: the room directory, the lobby, the load of
 * each I/O thread and the counts that bound them. A new room passes from AwaitMaker, where one
 * member leads for a name, to TakeRoom, which counts it and asks the thread's load, to MakeRoom;
 * MakerDone then lets the followers go on, and ReturnRoom undoes the count. Work that may block
 * runs on a separate pool, with a share for each network. The rooms, the lookups and the makers
 * have a mutex each, and the count of open rooms is atomic.
 */
#include "server/relay/relay_service.h"

#include "protocol/relay/relay_codes.h"
#include "server/relay/handover.h"
#include "server/relay/lobby.h"
#include "server/relay/relay_connection.h"
#include "server/relay/relay_peer.h"
#include "server/relay/room.h"
#include "server/relay/room_directory.h"
#include "server/relay/thread_load.h"
#include "server/transport/server_log.h"
#include "server/transport/share_key.h"

#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>
#include <sodium.h>

#include <thread>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
namespace Codes = Protocol::Relay::RelayCodes;

// The contexts are kept as plain pointers and used again in the destructor, so they must outlive
// the service.
RelayService::RelayService(std::vector<asio::io_context*> contexts, std::unique_ptr<IRoomDirectory> directory,
                           std::string node, MemberIds ids, RelayLimits limits)
    : _contexts(std::move(contexts)),
      _directory(std::move(directory)),
      _node(std::move(node)),
      _ids(std::move(ids)),
      _limits(limits)
{
    // Checks the member, since the parameter has been moved from; the calls to front() below rely
    // on it.
    if (_contexts.empty())
        throw std::invalid_argument("the relay needs an I/O context");
    // sodium_init gives 1 where libsodium was already started, so a negative result alone is a
    // failure.
    if (sodium_init() < 0)
        throw std::runtime_error("the relay cannot make secrets: libsodium did not start");
    // The lobby must exist before the directory gets its callback, which uses it.
    _lobby = std::make_unique<Relay::Lobby>(_contexts.front()->get_executor(), *_directory, _limits);
    _directory->SetListChanged([this](const std::string& appVersion) { _lobby->Changed(appVersion); });
    Handover::Serve(_contexts);
    _sweep = std::make_unique<asio::steady_timer>(*_contexts.front());
    asio::post(*_contexts.front(), [this] { SweepLater(); });
    // With both bounds at zero no load is measured: _loads stays empty, Busy answers false and
    // TakeRoom is bounded by the count of open rooms alone.
    if (_limits.BusyLag.count() > 0 || _limits.BusyPercent > 0)
    {
        const ThreadLoad::Bounds bounds{.Lag = _limits.BusyLag,
                                        .BusyPercent = _limits.BusyPercent,
                                        .RoomsAtOnce = _limits.RoomsAtOnce,
                                        .RoomsAtOncePerAddress = _limits.RoomsAtOncePerAddress,
                                        .Wait = _limits.RoomWait};
        for (asio::io_context* context : _contexts)
        {
            // The size is read before the push, so the loads are numbered 0, 1, 2 in the order of
            // the contexts.
            _loads.push_back(std::make_shared<ThreadLoad>(*context, bounds, _loads.size()));
            _loads.back()->Start();
        }
    }
}

RelayService::~RelayService()
{
    _sweep->cancel();
    for (const auto& load : _loads)
        load->Stop();
    Handover::Forget(_contexts);
    // Waits for work still on the pool, including what LineUp posts from there; that work may use
    // the directory, so the directory stops after it.
    _offload.join();
    _directory->Stop();
    _directory->SetListChanged({});
}

void RelayService::Accept(boost::beast::tcp_stream stream, UpgradeRequest request, std::string remoteAddress)
{
    ServeRelayConnection(*this, std::move(stream), std::move(request), std::move(remoteAddress));
}

namespace
{
// An exception ends here in the log and does not unwind into the thread that runs the work. The
// member hears nothing from here, so work that owes him an answer on failure must catch for
// itself, as the lookup in RelayMember::OnJoin does.
void RunAskingDirectory(const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& error)
    {
        ServerLog::Error("The relay's room directory failed: {}", error.what());
    }
}
}

void RelayService::Offload(std::function<void()> work)
{
    asio::post(_offload, [work = std::move(work)] { RunAskingDirectory(work); });
}

// The work may have run, on the caller's own thread, before this returns, so the caller must hold
// no lock that the work takes.
void RelayService::AskDirectory(std::function<void()> work)
{
    // Handed to the threads off the I/O threads and back, a join would wait behind every session that a slow
    // database has yet to look up, and each join or refusal would cost two switches of thread: on one core, about a
    // fifth of what the thread spends on a crowd that keeps asking for rooms it does not make.
    if (_directory->AnswersAtOnce())
        return RunAskingDirectory(work);
    Offload(std::move(work));
}

// False means the work was dropped and will not run, so the caller has to answer. Were
// OffloadsPerNetwork 2 and SessionLookupsPerNetwork 5, a network's first two would go to the pool,
// the next three would wait here, and a sixth would be refused.
bool RelayService::OffloadFor(const std::string& remoteAddress, std::function<void()> work)
{
    std::string key = Network48Of(remoteAddress);
    if (key.empty())
        key = ShareKey(remoteAddress);
    {
        const std::scoped_lock lock(_offloadsMutex);
        if (_offloads >= _limits.SessionLookupsPerNode)
            return false;
        Offloads& offloads = _offloadsOf[key];
        // A network that has any has one lined at least, so no entry is left empty here.
        if (offloads.Lined + offloads.Waiting.size() >= _limits.SessionLookupsPerNetwork)
            return false;
        // Counts the waiting as well as the lined; LineUp takes one off as each piece of work
        // ends.
        ++_offloads;
        if (offloads.Lined >= OffloadsPerNetwork)
        {
            offloads.Waiting.push_back(std::move(work));
            return true;
        }
        ++offloads.Lined;
    }
    LineUp(std::move(key), std::move(work));
    return true;
}

// Runs one piece of work, then passes its place to the network's next, which goes to the back of
// the pool's queue, so other networks get their turn between.
void RelayService::LineUp(std::string key, std::function<void()> work)
{
    Offload([this, key = std::move(key), work = std::move(work)]() mutable {
        // A throw must not skip the counting below, or the network would lose that place for good.
        try
        {
            work();
        }
        catch (const std::exception& error)
        {
            ServerLog::Error("The relay's work off its threads failed: {}", error.what());
        }
        std::function<void()> next;
        {
            const std::scoped_lock lock(_offloadsMutex);
            --_offloads;
            // The entry is there: this work still counts in Lined, and an entry is erased when
            // Lined reaches zero.
            const auto found = _offloadsOf.find(key);
            if (found->second.Waiting.empty())
            {
                if (--found->second.Lined == 0)
                    _offloadsOf.erase(found);
                return;
            }
            next = std::move(found->second.Waiting.front());
            found->second.Waiting.pop_front();
        }
        LineUp(std::move(key), std::move(next));
    });
}

void RelayService::AcceptSecure(SecureStream stream, UpgradeRequest request, std::string remoteAddress)
{
    ServeRelayConnection(*this, std::move(stream), std::move(request), std::move(remoteAddress));
}

std::shared_ptr<Room> RelayService::MakeRoom(const std::string& appVersion, const std::string& name,
                                             const Protocol::Relay::RoomOptions& options, asio::any_io_executor near,
                                             std::function<void()> closed)
{
    auto room = std::make_shared<Room>(std::move(near), *_directory, _limits, _cachedBytes, appVersion, name, options,
                                       std::move(closed));
    const std::scoped_lock lock(_mutex);
    // Dead entries are swept when the vector is about to grow, not on each new room: full at 64
    // with 10 expired, it drops to 54 and takes the new one without reallocating.
    if (_rooms.size() >= 64 && _rooms.size() == _rooms.capacity())
        std::erase_if(_rooms, [](const std::weak_ptr<Room>& kept) { return kept.expired(); });
    _rooms.push_back(room);
    return room;
}

// Finds the load by the address of the executor's context; null where loads are not measured.
ThreadLoad* RelayService::LoadOf(const asio::any_io_executor& near) const
{
    const asio::execution_context* context = &asio::query(near, asio::execution::context);
    const auto found = std::ranges::find_if(_loads, [&](const auto& load) { return &load->Context() == context; });
    return found != _loads.end() ? found->get() : nullptr;
}

bool RelayService::Busy(const asio::any_io_executor& near) const
{
    const ThreadLoad* load = LoadOf(near);
    return load && load->Busy();
}

// The answer holds a ticket, or says the caller is in line and will be told through awaiting, or
// neither, which is a refusal. Each ticket is owed one ReturnRoom.
ThreadLoad::Answer RelayService::TakeRoom(const asio::any_io_executor& near, const std::string& remoteAddress,
                                          ThreadLoad::Awaiting awaiting)
{
    const std::size_t most = _limits.RoomsPerThread * _contexts.size();
    // Adding before comparing keeps two callers from both taking the last place. With 100 rooms
    // per thread and 4 threads, the 400th sees 399 and passes; the 401st sees 400 and is undone.
    // Zero sets no bound.
    if (_openRooms.fetch_add(1, std::memory_order_relaxed) >= most && most != 0)
    {
        _openRooms.fetch_sub(1, std::memory_order_relaxed);
        return {};
    }
    ThreadLoad* load = LoadOf(near);
    if (!load)
        return {.Room = ThreadLoad::Ticket{}};
    // The one who waits holds his place among the rooms open until he is told.
    ThreadLoad::Answer answer = load->TakeRoom(
        ShareKey(remoteAddress), [this, then = std::move(awaiting)](std::optional<ThreadLoad::Ticket> room) mutable {
            if (!room)
                _openRooms.fetch_sub(1, std::memory_order_relaxed);
            then(std::move(room));
        });
    if (!answer.Room && !answer.InLine)
        _openRooms.fetch_sub(1, std::memory_order_relaxed);
    return answer;
}

// False makes the caller the maker for this key: his callback is dropped, and he must call
// MakerDone, or those who come after wait for good.
bool RelayService::AwaitMaker(const std::string& key, std::function<void(bool full)> then)
{
    const std::scoped_lock lock(_makersMutex);
    const auto [found, first] = _makers.try_emplace(key);
    if (!first)
        found->second.push_back(std::move(then));
    return !first;
}

void RelayService::MakerDone(const std::string& key, bool full)
{
    std::vector<std::function<void(bool)>> waiting;
    {
        const std::scoped_lock lock(_makersMutex);
        const auto found = _makers.find(key);
        if (found == _makers.end())
            return;
        waiting = std::move(found->second);
        _makers.erase(found);
    }
    // Run without the lock, since they may ask the directory on this very thread. The entry is
    // gone already, so a newcomer for the key leads anew.
    for (auto& then : waiting)
        then(full);
}

// Takes the executor that was given to TakeRoom, as the ticket belongs to that thread's load.
void RelayService::ReturnRoom(const asio::any_io_executor& near, const ThreadLoad::Ticket& ticket)
{
    _openRooms.fetch_sub(1, std::memory_order_relaxed);
    if (ThreadLoad* load = LoadOf(near))
        load->ReturnRoom(ticket);
}

// Blocks while rooms and connections close on their own threads, so it must be called from a
// thread that runs none of the contexts. A second call returns at once, without waiting for the
// first.
void RelayService::Shutdown()
{
    if (_stopping.exchange(true))
        return;
    for (const auto& load : _loads)
        load->Stop();
    // Strong references keep these alive through the calls below, which are made after the lock is
    // let go.
    std::vector<std::shared_ptr<Room>> rooms;
    std::vector<std::shared_ptr<RelayPeer>> peers;
    {
        const std::scoped_lock lock(_mutex);
        for (const auto& kept : _rooms)
        {
            if (auto room = kept.lock())
                rooms.push_back(std::move(room));
        }
        for (const auto& [id, kept] : _peers)
        {
            if (auto peer = kept.Connection.lock())
                peers.push_back(std::move(peer));
        }
    }
    ServerLog::Info("The relay is ending {} rooms and {} connections", rooms.size(), peers.size());
    for (const auto& room : rooms)
        room->Close(Codes::ShuttingDown);
    // Members hear that their room has ended before their connection does.
    const auto roomsUntil = std::chrono::steady_clock::now() + _limits.ShutdownGrace;
    while (std::ranges::any_of(rooms, [](const auto& room) { return !room->Closed(); }) &&
           std::chrono::steady_clock::now() < roomsUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rooms.clear();
    for (const auto& peer : peers)
        peer->End(Codes::ShuttingDown);

    const auto waitUntil = [this](std::chrono::steady_clock::time_point deadline) {
        while (OpenConnections() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    // The connections get a grace of their own: with 5 seconds set, rooms may take 5, connections
    // 5 more, and those cut one last second.
    waitUntil(std::chrono::steady_clock::now() + _limits.ShutdownGrace);
    if (OpenConnections() > 0)
    {
        ServerLog::Warning("The relay cuts {} connections that did not close in time", OpenConnections());
        for (const auto& peer : peers)
            peer->Cut();
        waitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(1));
    }
}
}
