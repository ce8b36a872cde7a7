#include "controller/morvane_markers.h"

#include "controller/game_controller.h"
#include "controller/log/persistent_game_state.h"
#include "controller/remote/remote_play.h"
#include "runtime/archive.h"
#include "runtime/log.h"
#include "state/events/game_events.h"
#include "state/events/hunter_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

namespace Crovask::Core
{
void MorvaneLocationMarkerNetworkMessage::Describe(Archive& archive)
{
    archive.Member("NodeIndex", NodeIndex);
    IGameChat::Describe(archive);
}

std::string MorvaneLocationMarkerNetworkMessage::ToString() const
{
    return fmt::format("MorvaneLocationMarkerNetworkMessage:{}/{}", Sender, NodeIndex);
}

Task<> MorvaneMarkers::PlaceMorvaneLocationMarker(int playerIdx, const CVKNode& location)
{
    Player& hunter = _controller.State().HunterAt(playerIdx);
    _record.MorvaneMarkerNodeIds[playerIdx] = location.ID;
    if (RemotePlay* remote = _controller.Remote(); remote && _controller.IsLocalPlayer(hunter))
        remote->Room().SendChat(std::make_shared<MorvaneLocationMarkerNetworkMessage>(location.ID, playerIdx));
    co_await HunterEvents::OnRequestPlaceMorvaneLocationMarker(playerIdx, location.Position);
    hunter.AIState.ShouldRevaluateTarget = false;
    PlayerEvents::RefocusPlayer(hunter);
}

const CVKNode* MorvaneMarkers::GetLocationOfMorvaneLocationMarkerForPlayer(int playerIdx) const
{
    const int nodeId = _record.MorvaneMarkerNodeIds.at(playerIdx);
    return nodeId == 0 ? nullptr : &_controller.State().RequireNode(nodeId);
}

void MorvaneMarkers::InitialiseMorvaneLocationMarkers() const
{
    for (int seat = 0; seat < HunterCount; ++seat)
    {
        if (const CVKNode* node = GetLocationOfMorvaneLocationMarkerForPlayer(seat))
            HunterEvents::OnInitMorvaneLocationMarker(seat, node->Position);
    }
}

void MorvaneMarkers::ShowReceivedMarker()
{
    IGameRoom& room = _controller.Remote()->Room();
    while (!room.ChatMessages.empty())
    {
        const RoomChat message = room.ChatMessages.front();
        const auto marker = std::dynamic_pointer_cast<MorvaneLocationMarkerNetworkMessage>(message.Chat);
        if (!marker)
            return;
        room.ChatMessages.pop_front();
        if (room.IsPlayerLocal(message.SenderId))
        {
            Log::Info("Skipping Own Morv Marker: {}", marker->ToString());
            continue;
        }
        if (!IsGenuine(*marker, message))
        {
            Log::Warning("Refusing {} from {}", marker->ToString(), message.SenderId);
            continue;
        }
        Log::Info("Dequeuing Morv Marker: {}", marker->ToString());
        const CVKNode& node = _controller.State().RequireNode(marker->NodeIndex);
        GameChatEvents::OnReceiveMorvaneLocationMarker(marker->Sender, node.Position);
        return;
    }
}

bool MorvaneMarkers::IsGenuine(const MorvaneLocationMarkerNetworkMessage& marker, const RoomChat& message) const
{
    const GameState& state = _controller.State();
    // Node 0 is no place: in the record it stands for no marker, and no hunter sends it.
    if (marker.Sender < 0 || marker.Sender >= HunterCount || marker.NodeIndex <= 0 ||
        marker.NodeIndex >= std::ssize(state.Nodes()))
    {
        return false;
    }
    // From whoever plays the seat, as its actions are: a computer seat that a member hosts sends its markers from his
    // machine, not the leader's. A marker is shown as it comes, not in the order of the actions, so the seat counts as
    // it is held now, though this machine may not yet have taken every action that its leaver sent before he went.
    return _controller.Remote()->HoldsSeat(marker.Sender, message.SenderId, message.SentByLeader);
}
}
