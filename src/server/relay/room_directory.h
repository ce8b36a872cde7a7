#pragma once

#include "protocol/relay/relay_messages.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Crovask::Server::Relay
{
class Room;

/// Where a room named by a client is: here, on another node, or nowhere.
struct RoomLookup
{
    std::shared_ptr<Room> Local;
    /// The address of the node that owns the room, when it is not this one.
    std::string Elsewhere;
    /// The room was made by this lookup.
    bool Created = false;
};

/// What the lobby lists and random joins find: rooms that someone is in. An empty room is left out, so that rooms
/// made and left cannot crowd out those where players wait.
inline bool Listable(const Protocol::Relay::RoomSummary& room)
{
    return room.MemberCount > 0;
}

/// A room where players wait for more: the lobby lists those first.
inline bool Waiting(const Protocol::Relay::RoomSummary& room)
{
    return room.Open && room.MemberCount > 0 && room.MemberCount < room.MaxMembers;
}

/// The rooms as the lobby lists them: those where players wait first, then the rest, each by name; at most `limit`.
std::vector<Protocol::Relay::RoomSummary> ForTheLobby(std::vector<Protocol::Relay::RoomSummary> rooms,
                                                      std::size_t limit);

/// The rooms that clients can name, for one node or for several. Rooms are told apart by their clients' application
/// version and their name. A directory may block (it may ask a database), so the relay calls it off the threads that
/// move bytes unless it answers at once; it must be safe to call from several threads at once.
class IRoomDirectory
{
public:
    using MakeRoom = std::function<std::shared_ptr<Room>()>;

    virtual ~IRoomDirectory() = default;

    virtual RoomLookup Find(const std::string& appVersion, const std::string& name) = 0;
    /// Whether every call answers at once, without waiting on anything but its own lock, so that an I/O thread may
    /// make it itself.
    virtual bool AnswersAtOnce() const { return false; }
    /// Finds the room, or makes it here with `make`, which runs at most once and while no one else can make it.
    virtual RoomLookup FindOrCreate(const std::string& appVersion, const std::string& name, const MakeRoom& make) = 0;
    /// A listed, open room of exactly that capacity that has space and someone in it, chosen at random; nothing when
    /// there is none.
    virtual RoomLookup FindRandom(const std::string& appVersion, int maxMembers) = 0;

    /// A room of this node says how it looks now; `Visible` rooms are listed.
    virtual void Publish(const std::string& appVersion, const Protocol::Relay::RoomSummary& summary, bool visible) = 0;
    /// A room of this node has closed.
    virtual void Remove(const std::string& appVersion, const std::string& name, const Room* room) = 0;

    /// The listed rooms of one application version, as `ForTheLobby` orders them.
    virtual std::vector<Protocol::Relay::RoomSummary> List(const std::string& appVersion, std::size_t limit) = 0;

    /// Ends whatever the directory does by itself; after it, the listener below is no longer called.
    virtual void Stop() {}

    /// Called with an application version whenever its list may have changed.
    void SetListChanged(std::function<void(const std::string&)> listener) { _listChanged = std::move(listener); }

protected:
    void ListChanged(const std::string& appVersion) const
    {
        if (_listChanged)
            _listChanged(appVersion);
    }

private:
    std::function<void(const std::string&)> _listChanged;
};

/// The rooms of one node that has no database to share: all in memory.
class LocalRoomDirectory final : public IRoomDirectory
{
public:
    RoomLookup Find(const std::string& appVersion, const std::string& name) override;
    bool AnswersAtOnce() const override { return true; }
    RoomLookup FindOrCreate(const std::string& appVersion, const std::string& name, const MakeRoom& make) override;
    RoomLookup FindRandom(const std::string& appVersion, int maxMembers) override;
    void Publish(const std::string& appVersion, const Protocol::Relay::RoomSummary& summary, bool visible) override;
    void Remove(const std::string& appVersion, const std::string& name, const Room* room) override;
    std::vector<Protocol::Relay::RoomSummary> List(const std::string& appVersion, std::size_t limit) override;

private:
    struct Entry
    {
        std::shared_ptr<Room> Room;
        Protocol::Relay::RoomSummary Summary;
        bool Visible = false;
    };
    using Key = std::pair<std::string, std::string>;

    std::mutex _mutex;
    std::map<Key, Entry> _rooms;
};
}
