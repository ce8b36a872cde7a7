#pragma once

#include "online/chat/chat_channel.h"
#include "online/core/net_contracts.h"

namespace Crovask::Online
{
class CvkRelayNetService;

/// The chat of the room that the net service has joined, whichever object a rejoin makes of it.
class RoomChatChannel final : public IChatChannel, private IConnectionDelegate, private ICvkRoomDelegate
{
public:
    explicit RoomChatChannel(CvkRelayNetService& online);
    ~RoomChatChannel() override;
    RoomChatChannel(const RoomChatChannel&) = delete;
    RoomChatChannel& operator=(const RoomChatChannel&) = delete;

    std::deque<Core::RoomChat>* Queue() override;
    std::vector<ChatMember> Members() const override;
    void Send(const std::string& message) override;

private:
    void RoomJoined(CvkRelayRoom& room) override;
    void RoomExited() override;
    void OnMemberJoined(const CvkNetRoomMember& member) override;
    void OnMemberLeft(const CvkNetRoomMember& member) override;
    void OnRematchRequest(const std::string& memberId) override { RematchRequested.Raise(memberId); }
    void Follow(CvkRelayRoom* room);
    /// A room that the net service no longer holds has been let go of, and is not touched again.
    CvkRelayRoom* Current() const;

    CvkRelayNetService& _online;
    CvkRelayRoom* _room = nullptr;
    /// Last, so that they end first.
    Subscription _hearing;
    Subscription _hearingRoom;
};
}
