#pragma once

#include "runtime/task.h"
#include "state/fwd.h"
#include "state/game_chat.h"

#include <string>

namespace Crovask::Core
{
struct RoomChat;

struct PersistentGameState;

/// Tells the other machines where a hunter has put his marker.
class MorvaneLocationMarkerNetworkMessage : public IGameChat
{
public:
    MorvaneLocationMarkerNetworkMessage() = default;
    MorvaneLocationMarkerNetworkMessage(int nodeIndex, int sender) : IGameChat(sender), NodeIndex(nodeIndex) {}

    void Describe(Archive& archive) override;
    std::string ToString() const;

    int NodeIndex = 0;
};

/// Where each hunter suspects Morvane to be. A marker is a note: it is saved, but neither logged nor hashed.
class MorvaneMarkers
{
public:
    MorvaneMarkers(PersistentGameState& record, GameController& controller) : _record(record), _controller(controller)
    {}

    Task<> PlaceMorvaneLocationMarker(int playerIdx, const CVKNode& location);
    /// Null when the hunter has placed none.
    const CVKNode* GetLocationOfMorvaneLocationMarkerForPlayer(int playerIdx) const;
    /// Announces the saved markers to a view that is being mounted.
    void InitialiseMorvaneLocationMarkers() const;
    /// Shows the next marker that another machine has sent, unless chat of another kind is ahead of it.
    void ShowReceivedMarker();

private:
    bool IsGenuine(const MorvaneLocationMarkerNetworkMessage& marker, const RoomChat& message) const;

    PersistentGameState& _record;
    GameController& _controller;
};
}
