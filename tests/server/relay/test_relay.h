#pragma once

#include "raw_relay_client.h"
#include "server/relay/relay_service.h"
#include "server/relay/room_directory.h"
#include "server/transport/listener.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Crovask::Server::Relay::Testing
{
/// Takes the id that each Hello claims, as no server does: the tests of rooms name their members so.
inline MemberIds ClaimedIds()
{
    return {.Unsigned = [](const Protocol::Relay::Hello& hello) { return hello.UserId; }};
}

/// Rooms in memory, whose finder takes a moment to answer, as a database might.
class SlowDirectory final : public IRoomDirectory
{
public:
    SlowDirectory()
    {
        _rooms.SetListChanged([this](const std::string& appVersion) { ListChanged(appVersion); });
    }

    /// While set, a lookup by name fails as a database that cannot be reached does.
    std::atomic<bool> Failing = false;

    RoomLookup Find(const std::string& appVersion, const std::string& name) override
    {
        if (Failing)
            throw std::runtime_error("the database cannot be reached");
        RoomLookup found = _rooms.Find(appVersion, name);
        std::this_thread::sleep_for(100ms);
        return found;
    }
    RoomLookup FindOrCreate(const std::string& appVersion, const std::string& name, const MakeRoom& make) override
    {
        RoomLookup found = _rooms.FindOrCreate(appVersion, name, make);
        std::this_thread::sleep_for(100ms);
        return found;
    }
    RoomLookup FindRandom(const std::string& appVersion, int maxMembers) override
    {
        return _rooms.FindRandom(appVersion, maxMembers);
    }
    void Publish(const std::string& appVersion, const Protocol::Relay::RoomSummary& summary, bool visible) override
    {
        _rooms.Publish(appVersion, summary, visible);
    }
    void Remove(const std::string& appVersion, const std::string& name, const Room* room) override
    {
        _rooms.Remove(appVersion, name, room);
    }
    std::vector<Protocol::Relay::RoomSummary> List(const std::string& appVersion, std::size_t limit) override
    {
        return _rooms.List(appVersion, limit);
    }

private:
    LocalRoomDirectory _rooms;
};

/// Whether a test relay refuses new rooms for its threads' load, as the limits say, or never: the machine that runs the
/// tests is loaded by others, and only the tests of the refusal should meet it.
enum class ByLoad : bool
{
    Never,
    AsTheLimitsSay
};

/// A relay node in this process, on a free port of `host` (loopback by default), that keeps what it logs; with two I/O
/// threads, or as many as `threads` says (0: one a core, as the program has by default).
class TestRelay
{
public:
    explicit TestRelay(RelayLimits limits = {}, std::unique_ptr<IRoomDirectory> directory = nullptr,
                       std::string node = "test", ListenerLimits listenerLimits = {}, std::string host = "127.0.0.1",
                       unsigned threads = 2, ByLoad byLoad = ByLoad::Never, MemberIds ids = ClaimedIds())
        : _fresh((RefusalLog::Shared().Flush(), true)),
          _capture([this](ServerLog::Level, std::string_view line) {
              const std::scoped_lock lock(_mutex);
              _lines.emplace_back(line);
              if (std::getenv("CROVASK_RELAY_LOG"))
                  std::fprintf(stderr, "relay: %.*s\n", static_cast<int>(line.size()), line.data());
          }),
          _listener(std::move(host), 0, threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency()), 1,
                    listenerLimits),
          _relay(_listener.Contexts(), directory ? std::move(directory) : std::make_unique<LocalRoomDirectory>(),
                 std::move(node), std::move(ids), byLoad == ByLoad::Never ? Unloaded(limits) : limits)
    {
        _listener.SetWebSocketService(&_relay);
        _listener.Start();
    }

    ~TestRelay()
    {
        _relay.Shutdown();
        _listener.Stop();
    }

    std::uint16_t Port() const { return _listener.Port(); }
    RelayService& Service() { return _relay; }
    std::vector<boost::asio::io_context*> Contexts() { return _listener.Contexts(); }

    /// How many logged lines hold the text, once as many as expected have come or a moment has passed.
    int Logged(std::string_view text, int expected = 1) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (Count(text) < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Count(text);
    }

private:
    static RelayLimits Unloaded(RelayLimits limits)
    {
        limits.BusyLag = {};
        limits.BusyPercent = 0;
        return limits;
    }

    int Count(std::string_view text) const
    {
        const std::scoped_lock lock(_mutex);
        return static_cast<int>(std::ranges::count_if(
            _lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    /// What other tests were refused is not counted against this one's.
    bool _fresh;
    ServerLog::Capture _capture;
    Listener _listener;
    RelayService _relay;
};
}
