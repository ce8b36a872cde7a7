/*
 * Lets several nodes share one set of room names through two tables: `relay_nodes` holds the
 * nodes' last heartbeats, `relay_rooms` says which node owns a name. This node's own rooms live in
 * `_local`. `FindOrCreate` writes its row at once, since that claims the name, while `Publish` and
 * `Remove` only note the change in `_pending`. A thread started by `SetNode` carries those notes
 * to the database at each interval and brings the other nodes' visible rooms back into
 * `_elsewhere` for `List`. `SetNode` has to come before rooms are made, as their rows bear its
 * address.
 */
#include "server/relay/shared_room_directory.h"

#include "server/store/database.h"
#include "server/transport/server_log.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

namespace Crovask::Server::Relay
{
using Protocol::Relay::RoomSummary;
using Store::Rows;
using Store::Session;

namespace
{
/// A node that has not beaten for this long is gone.
constexpr std::int64_t NodeLifetimeMs = 10000;

// System time, since a heartbeat written by one node is compared with the clock of another, and
// steady clocks share no start. The nodes' clocks must agree to well within `NodeLifetimeMs`.
std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An array of pairs, unlike an object, keeps the properties in their order: map = 3 and area = 1
// become [["map",3],["area",1]].
std::string WriteListed(const Protocol::Relay::Properties& properties)
{
    nlohmann::json listed = nlohmann::json::array();
    for (const auto& [key, value] : properties)
        listed.push_back({key, value});
    return listed.dump();
}

Protocol::Relay::Properties ReadListed(const std::string& text)
{
    Protocol::Relay::Properties properties;
    // With exceptions turned off, text that is no JSON gives a discarded value, which is no array:
    // that room gets no properties, and the caller goes on with the next.
    const nlohmann::json listed = nlohmann::json::parse(text, nullptr, false);
    if (!listed.is_array())
        return properties;
    for (const auto& pair : listed)
    {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_number_integer())
            properties.emplace_back(pair[0].get<std::string>(), pair[1].get<std::int64_t>());
    }
    return properties;
}
}

SharedRoomDirectory::SharedRoomDirectory(Store::Database& database, std::chrono::milliseconds interval)
    : _database(database), _interval(interval)
{
    _local.SetListChanged([this](const std::string& appVersion) { ListChanged(appVersion); });
}

SharedRoomDirectory::~SharedRoomDirectory()
{
    Stop();
    if (_node.empty())
        return;
    // An error that left the destructor would end the process. Rows left behind stop counting once
    // this node's heartbeat is older than `NodeLifetimeMs`.
    try
    {
        _database.Write([&](Session& session) {
            session.Run("DELETE FROM relay_rooms WHERE node = ?", {_node});
            session.Run("DELETE FROM relay_nodes WHERE address = ?", {_node});
        });
    }
    catch (const Store::StoreError& error)
    {
        ServerLog::Warning("The relay could not strike its rooms from the database: {}", error.what());
    }
}

void SharedRoomDirectory::Stop()
{
    {
        // Set under the mutex that `Beat` waits with, so the change cannot fall between its check
        // and its wait, where the wake-up would be lost.
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_beating.joinable())
        _beating.join();
}

void SharedRoomDirectory::SetNode(std::string address)
{
    {
        const std::scoped_lock lock(_mutex);
        _node = std::move(address);
    }
    // Rows from an earlier run under this address name rooms that are gone, so they are struck
    // before the new heartbeat makes them look live.
    _database.Write([&](Session& session) {
        session.Run("DELETE FROM relay_rooms WHERE node = ?", {_node});
        session.Run("INSERT INTO relay_nodes (address, heartbeat) VALUES (?, ?) "
                    "ON CONFLICT (address) DO UPDATE SET heartbeat = excluded.heartbeat",
                    {_node, NowMs()});
    });
    // `Beat` waits one interval before its first pass; the heartbeat written above covers that
    // time. The interval must stay well under `NodeLifetimeMs`, or the node looks gone between
    // beats.
    _beating = std::jthread([this] { Beat(); });
}

void SharedRoomDirectory::Beat()
{
    std::unique_lock lock(_mutex);
    while (!_stopping)
    {
        _wake.wait_for(lock, _interval, [this] { return _stopping; });
        if (_stopping)
            break;
        // `Sync` takes this mutex itself and waits on the database, so `Publish` and `List` can go
        // on meanwhile.
        lock.unlock();
        try
        {
            Sync();
        }
        catch (const std::exception& error)
        {
            ServerLog::Warning("The relay could not reach the database of rooms: {}", error.what());
        }
        lock.lock();
    }
}

void SharedRoomDirectory::Sync()
{
    std::map<Key, std::optional<Row>> pending;
    std::string node;
    {
        const std::scoped_lock lock(_mutex);
        // Taken out in one step: what is noted while the database works gathers in the emptied map
        // for the next pass.
        pending.swap(_pending);
        node = _node;
    }
    const std::int64_t now = NowMs();
    const Rows rows = _database.Write([&](Session& session) {
        session.Run("UPDATE relay_nodes SET heartbeat = ? WHERE address = ?", {now, node});
        for (const auto& [key, row] : pending)
        {
            if (!row)
            {
                session.Run("DELETE FROM relay_rooms WHERE app_version = ? AND name = ? AND node = ?",
                            {key.first, key.second, node});
                continue;
            }
            // The condition on the node spares a row that another node has taken over after this
            // one was silent for too long.
            session.Run("UPDATE relay_rooms SET visible = ?, open = ?, member_count = ?, max_members = ?, listed = ?, "
                        "updated = ? WHERE app_version = ? AND name = ? AND node = ?",
                        {std::int64_t{row->Visible}, std::int64_t{row->Summary.Open},
                         std::int64_t{row->Summary.MemberCount}, std::int64_t{row->Summary.MaxMembers},
                         WriteListed(row->Summary.ListedProperties), now, key.first, key.second, node});
        }
        // At now = 50000 a node with a heartbeat of 40001 counts as live, one with 40000 does not.
        // The order matters below, where the old and new lists are compared place by place.
        return session.Run("SELECT r.app_version, r.name, r.open, r.member_count, r.max_members, r.listed "
                           "FROM relay_rooms r JOIN relay_nodes n ON n.address = r.node "
                           "WHERE r.visible = 1 AND r.node <> ? AND n.heartbeat > ? ORDER BY r.app_version, r.name",
                           {node, now - NodeLifetimeMs});
    });

    std::map<std::string, std::vector<RoomSummary>> elsewhere;
    for (std::size_t row = 0; row < rows.Size(); ++row)
    {
        RoomSummary summary;
        summary.Name = rows.Text(row, 1);
        summary.Open = rows.Integer(row, 2) != 0;
        summary.MemberCount = static_cast<int>(rows.Integer(row, 3));
        summary.MaxMembers = static_cast<int>(rows.Integer(row, 4));
        summary.ListedProperties = ReadListed(rows.Text(row, 5));
        elsewhere[rows.Text(row, 0)].push_back(std::move(summary));
    }
    const auto same = [](const RoomSummary& a, const RoomSummary& b) {
        return a.Name == b.Name && a.Open == b.Open && a.MemberCount == b.MemberCount && a.MaxMembers == b.MaxMembers &&
               a.ListedProperties == b.ListedProperties;
    };
    std::vector<std::string> changed;
    {
        const std::scoped_lock lock(_mutex);
        // This loop finds the versions that are new or differ, the next one those whose last room
        // elsewhere has gone. The listener hears of them after the mutex is released, because
        // `List` takes it.
        for (const auto& [appVersion, rooms] : elsewhere)
        {
            const auto old = _elsewhere.find(appVersion);
            if (old == _elsewhere.end() || !std::ranges::equal(old->second, rooms, same))
                changed.push_back(appVersion);
        }
        for (const auto& [appVersion, rooms] : _elsewhere)
        {
            if (!elsewhere.contains(appVersion))
                changed.push_back(appVersion);
        }
        _elsewhere = std::move(elsewhere);
    }
    for (const std::string& appVersion : changed)
        ListChanged(appVersion);
}

std::optional<std::string> SharedRoomDirectory::Owner(const std::string& appVersion, const std::string& name)
{
    const std::int64_t since = NowMs() - NodeLifetimeMs;
    const Rows rows = _database.Read([&](Session& session) {
        return session.Run("SELECT r.node FROM relay_rooms r JOIN relay_nodes n ON n.address = r.node "
                           "WHERE r.app_version = ? AND r.name = ? AND n.heartbeat > ?",
                           {appVersion, name, since});
    });
    // No owner is given for a name without a row, for one whose node is gone, and for one of this
    // node: an address comes back only when the client must go elsewhere.
    if (rows.Empty() || rows.Text(0, 0) == _node)
        return std::nullopt;
    return rows.Text(0, 0);
}

RoomLookup SharedRoomDirectory::Find(const std::string& appVersion, const std::string& name)
{
    if (RoomLookup local = _local.Find(appVersion, name); local.Local)
        return local;
    if (std::optional<std::string> owner = Owner(appVersion, name))
        return {.Elsewhere = std::move(*owner)};
    return {};
}

RoomLookup SharedRoomDirectory::FindOrCreate(const std::string& appVersion, const std::string& name,
                                             const MakeRoom& make)
{
    // Held from the check to the making, so two calls here cannot both claim the name. It is not
    // `_mutex`, because the database is waited on under it.
    const std::scoped_lock creating(_creating);
    if (RoomLookup local = _local.Find(appVersion, name); local.Local)
        return local;
    const std::int64_t now = NowMs();
    {
        // A room of that name that closed here a moment ago is struck below, not after this one is recorded.
        const std::scoped_lock lock(_mutex);
        _pending.erase({appVersion, name});
    }
    std::optional<std::string> owner;
    try
    {
        owner = _database.Write([&](Session& session) -> std::optional<std::string> {
            const Rows rows = session.Run("SELECT r.node, n.heartbeat FROM relay_rooms r "
                                          "LEFT JOIN relay_nodes n ON n.address = r.node "
                                          "WHERE r.app_version = ? AND r.name = ?",
                                          {appVersion, name});
            if (!rows.Empty())
            {
                // The left join keeps a row whose node has no entry; its null heartbeat counts as
                // gone, like one that is too old.
                const bool live = !rows.IsNull(0, 1) && rows.Integer(0, 1) > now - NodeLifetimeMs;
                if (live && rows.Text(0, 0) != _node)
                    return rows.Text(0, 0);
                // What a node that is gone, or an earlier run of this one, left behind.
                session.Run("DELETE FROM relay_rooms WHERE app_version = ? AND name = ?", {appVersion, name});
            }
            // Hidden and without members, so no other node lists the room and no random join picks
            // it from the table until `Sync` has written what it publishes.
            session.Run("INSERT INTO relay_rooms (app_version, name, node, visible, open, member_count, max_members, "
                        "listed, updated) VALUES (?, ?, ?, 0, 1, 0, 0, '[]', ?)",
                        {appVersion, name, _node, now});
            return std::nullopt;
        });
    }
    catch (const Store::StoreError&)
    {
        // Another node made it in the same moment.
        if (std::optional<std::string> winner = Owner(appVersion, name))
            return {.Elsewhere = std::move(*winner)};
        // No other live node holds the name, so the write failed for another reason, which the
        // caller has to see.
        throw;
    }
    if (owner)
        return {.Elsewhere = std::move(*owner)};
    return _local.FindOrCreate(appVersion, name, make);
}

RoomLookup SharedRoomDirectory::FindRandom(const std::string& appVersion, int maxMembers)
{
    const std::int64_t since = NowMs() - NodeLifetimeMs;
    const Rows rows = _database.Read([&](Session& session) {
        return session.Run("SELECT r.name, r.node FROM relay_rooms r JOIN relay_nodes n ON n.address = r.node "
                           "WHERE r.app_version = ? AND r.visible = 1 AND r.open = 1 AND r.max_members = ? "
                           "AND r.member_count > 0 AND r.member_count < r.max_members AND n.heartbeat > ?",
                           {appVersion, std::int64_t{maxMembers}, since});
    });
    // The table lags behind by up to a pass, so a room just filled with its first member here may
    // be known only to `_local`.
    if (rows.Empty())
        return _local.FindRandom(appVersion, maxMembers);
    const std::size_t pick = randombytes_uniform(static_cast<std::uint32_t>(rows.Size()));
    if (rows.Text(pick, 1) != _node)
        return {.Elsewhere = rows.Text(pick, 1)};
    // The row may outlast its room until the next pass; if the room has closed here, another local
    // one is sought.
    if (RoomLookup local = _local.Find(appVersion, rows.Text(pick, 0)); local.Local)
        return local;
    return _local.FindRandom(appVersion, maxMembers);
}

void SharedRoomDirectory::Publish(const std::string& appVersion, const RoomSummary& summary, bool visible)
{
    _local.Publish(appVersion, summary, visible);
    {
        const std::scoped_lock lock(_mutex);
        // One entry for each room, and the last one wins: five joins between two passes cost one
        // UPDATE.
        _pending[{appVersion, summary.Name}] = Row{.Summary = summary, .Visible = visible};
    }
}

void SharedRoomDirectory::Remove(const std::string& appVersion, const std::string& name, const Room* room)
{
    if (!_local.Find(appVersion, name).Local || _local.Find(appVersion, name).Local.get() != room)
        return;
    _local.Remove(appVersion, name, room);
    const std::scoped_lock lock(_mutex);
    // An empty entry tells `Sync` to delete the row, and replaces any update still waiting for it.
    _pending[{appVersion, name}] = std::nullopt;
}

std::vector<RoomSummary> SharedRoomDirectory::List(const std::string& appVersion, std::size_t limit)
{
    // Cutting before the merge loses nothing: a room with `limit` rooms ahead of it here has at
    // least as many ahead of it in the merged list.
    std::vector<RoomSummary> rooms = _local.List(appVersion, limit);
    {
        const std::scoped_lock lock(_mutex);
        if (const auto found = _elsewhere.find(appVersion); found != _elsewhere.end())
            rooms.insert(rooms.end(), found->second.begin(), found->second.end());
    }
    return ForTheLobby(std::move(rooms), limit);
}
}
