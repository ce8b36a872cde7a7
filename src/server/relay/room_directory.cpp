/*
 * Keeps a node's rooms in one map under one mutex, sorted by application version and then name, so
 * that one version's rooms lie side by side and are walked as a range. A room enters unlisted
 * through `FindOrCreate`, can show up in `List` and `FindRandom` once `Publish` has stored its
 * summary, and goes with `Remove`. The listener is called after the mutex is released, so that it
 * can call `List` itself.
 */
#include "server/relay/room_directory.h"

#include <sodium.h>

#include <algorithm>

namespace Crovask::Server::Relay
{
using Protocol::Relay::RoomSummary;

std::vector<RoomSummary> ForTheLobby(std::vector<RoomSummary> rooms, std::size_t limit)
{
    std::erase_if(rooms, [](const RoomSummary& room) { return !Listable(room); });
    std::ranges::sort(rooms, {}, &RoomSummary::Name);
    // Stable, so both groups keep the order of names: a (full), b and c (waiting) become b, c, a,
    // and a limit of 2 then leaves b and c.
    std::ranges::stable_partition(rooms, Waiting);
    if (rooms.size() > limit)
        rooms.resize(limit);
    return rooms;
}

RoomLookup LocalRoomDirectory::Find(const std::string& appVersion, const std::string& name)
{
    const std::scoped_lock lock(_mutex);
    const auto found = _rooms.find({appVersion, name});
    if (found == _rooms.end())
        return {};
    return {.Local = found->second.Room};
}

RoomLookup LocalRoomDirectory::FindOrCreate(const std::string& appVersion, const std::string& name,
                                            const MakeRoom& make)
{
    const std::scoped_lock lock(_mutex);
    const auto found = _rooms.find({appVersion, name});
    if (found != _rooms.end())
        return {.Local = found->second.Room};
    // Runs under the mutex, which stops a second caller from making the same room; `make` must not
    // call this directory, whose mutex its thread already holds. If it throws, the map is
    // unchanged.
    std::shared_ptr<Room> room = make();
    _rooms[{appVersion, name}] = Entry{.Room = room, .Summary = {.Name = name}};
    return {.Local = std::move(room), .Created = true};
}

RoomLookup LocalRoomDirectory::FindRandom(const std::string& appVersion, int maxMembers)
{
    const std::scoped_lock lock(_mutex);
    std::vector<const Entry*> candidates;
    for (auto it = _rooms.lower_bound({appVersion, ""}); it != _rooms.end() && it->first.first == appVersion; ++it)
    {
        const Entry& entry = it->second;
        if (entry.Visible && Waiting(entry.Summary) && entry.Summary.MaxMembers == maxMembers)
            candidates.push_back(&entry);
    }
    if (candidates.empty())
        return {};
    const auto pick = randombytes_uniform(static_cast<std::uint32_t>(candidates.size()));
    return {.Local = candidates[pick]->Room};
}

void LocalRoomDirectory::Publish(const std::string& appVersion, const RoomSummary& summary, bool visible)
{
    bool listed = false;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _rooms.find({appVersion, summary.Name});
        if (found == _rooms.end())
            return;
        // Hiding a listed room changes the list as much as showing one, so the old state counts
        // too.
        listed = visible || found->second.Visible;
        found->second.Summary = summary;
        found->second.Visible = visible;
    }
    if (listed)
        ListChanged(appVersion);
}

void LocalRoomDirectory::Remove(const std::string& appVersion, const std::string& name, const Room* room)
{
    bool listed = false;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _rooms.find({appVersion, name});
        // The name alone is not enough: a newer room may hold it by now, and a late call for the
        // old one must leave that entry alone.
        if (found == _rooms.end() || found->second.Room.get() != room)
            return;
        listed = found->second.Visible;
        _rooms.erase(found);
    }
    if (listed)
        ListChanged(appVersion);
}

std::vector<RoomSummary> LocalRoomDirectory::List(const std::string& appVersion, std::size_t limit)
{
    // Two passes in the order of names, the waiting rooms and then the others, copy no more than the list holds.
    const std::scoped_lock lock(_mutex);
    std::vector<RoomSummary> rooms;
    for (const bool waiting : {true, false})
    {
        // With a limit of 2 and three waiting rooms, the first pass fills the list and the second
        // ends before its first step.
        for (auto it = _rooms.lower_bound({appVersion, ""});
             it != _rooms.end() && it->first.first == appVersion && rooms.size() < limit; ++it)
        {
            const Entry& entry = it->second;
            if (entry.Visible && Listable(entry.Summary) && Waiting(entry.Summary) == waiting)
                rooms.push_back(entry.Summary);
        }
    }
    return rooms;
}
}
