#pragma once

#include "server/relay/room_directory.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Crovask::Server::Store
{
class Database;
}

namespace Crovask::Server::Relay
{
/// The rooms of several relay nodes that share one database. Each node owns the rooms made on it and records them,
/// with its address and a heartbeat, so that any node lists every room and sends a client on to the node of the room
/// he asks for. A node whose heartbeat stops is taken to be gone, and its rooms no longer count.
///
/// Only lookups that name a room wait for the database; what rooms say of themselves is written, and what other
/// nodes' rooms look like is read, by a thread of its own every `interval`.
class SharedRoomDirectory final : public IRoomDirectory
{
public:
    explicit SharedRoomDirectory(Store::Database& database,
                                 std::chrono::milliseconds interval = std::chrono::milliseconds(500));
    ~SharedRoomDirectory() override;
    SharedRoomDirectory(const SharedRoomDirectory&) = delete;
    SharedRoomDirectory& operator=(const SharedRoomDirectory&) = delete;

    /// The address by which clients reach this node, such as "ws://10.0.0.5:7480". Set once the port is bound and
    /// before the first client: it forgets what an earlier run at the same address left behind, and starts beating.
    void SetNode(std::string address);

    RoomLookup Find(const std::string& appVersion, const std::string& name) override;
    RoomLookup FindOrCreate(const std::string& appVersion, const std::string& name, const MakeRoom& make) override;
    RoomLookup FindRandom(const std::string& appVersion, int maxMembers) override;
    void Publish(const std::string& appVersion, const Protocol::Relay::RoomSummary& summary, bool visible) override;
    void Remove(const std::string& appVersion, const std::string& name, const Room* room) override;
    std::vector<Protocol::Relay::RoomSummary> List(const std::string& appVersion, std::size_t limit) override;
    void Stop() override;

    /// Writes what is pending and reads the other nodes' rooms now; tests use it to wait for no clock.
    void Sync();

private:
    struct Row
    {
        Protocol::Relay::RoomSummary Summary;
        bool Visible = false;
    };
    using Key = std::pair<std::string, std::string>;

    /// Where the database says the room is, when on a live node other than this one.
    std::optional<std::string> Owner(const std::string& appVersion, const std::string& name);
    void Beat();

    Store::Database& _database;
    std::chrono::milliseconds _interval;
    LocalRoomDirectory _local;
    std::mutex _creating;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::string _node;
    std::map<Key, std::optional<Row>> _pending;
    std::map<std::string, std::vector<Protocol::Relay::RoomSummary>> _elsewhere;
    bool _stopping = false;
    std::jthread _beating;
};
}
