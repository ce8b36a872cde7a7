#include "server/relay/room_directory.h"

#include <sodium.h>

namespace Crovask::Server::Relay
{
using Protocol::Relay::RoomSummary;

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
        if (entry.Visible && entry.Summary.Open && entry.Summary.MaxMembers == maxMembers &&
            entry.Summary.MemberCount < entry.Summary.MaxMembers)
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
    const std::scoped_lock lock(_mutex);
    std::vector<RoomSummary> rooms;
    for (auto it = _rooms.lower_bound({appVersion, ""});
         it != _rooms.end() && it->first.first == appVersion && rooms.size() < limit; ++it)
    {
        if (it->second.Visible)
            rooms.push_back(it->second.Summary);
    }
    return rooms;
}
}
