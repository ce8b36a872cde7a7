#pragma once

#include "controller/remote/game_room.h"

namespace Crovask::Online
{
enum class OnlineStatus
{
    Offline = 0,
    Connecting = 1,
    Online = 2,
};

/// The way to the rooms of online games, and the room that this machine has joined.
class INetService
{
public:
    virtual ~INetService() = default;

    /// Nothing while no room is joined.
    virtual Core::IGameRoom* Room() const = 0;
    virtual OnlineStatus Status() const = 0;
    /// Leaves the room that is joined; without one, nothing happens.
    virtual void LeaveRoom() = 0;
};

/// Until the game plays online, it is never connected and so never in a room: whatever asks for the room finds none,
/// and every screen that would talk to one stays as it is offline.
class OfflineNetService final : public INetService
{
public:
    Core::IGameRoom* Room() const override { return nullptr; }
    OnlineStatus Status() const override { return OnlineStatus::Offline; }
    void LeaveRoom() override {}
};
}
