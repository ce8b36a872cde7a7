/*
 * Gives a chat its messages, its members and its way to send, all taken from the joined room.
 * Joins and exits told by the net service move the room subscription along, and member news from
 * that room is raised again as the channel's own events. Reading and sending first check through
 * `Current` that the room is still held.
 */
#include "online/chat/room_chat_channel.h"

#include "online/core/relay_net_service.h"
#include "online/core/relay_room.h"
#include "state/game_chat.h"

namespace Crovask::Online
{
namespace
{
ChatMember ToChatMember(const CvkNetRoomMember& member)
{
    return {.Id = member.Id, .Name = member.Name, .IsSpectator = member.IsSpectator()};
}
}

RoomChatChannel::RoomChatChannel(CvkRelayNetService& online) : _online(online)
{
    _hearing = _online.AddDelegate(*this);
    // A room joined before this channel existed will not be announced to it again, so it is taken
    // up here.
    Follow(_online.Room());
}

RoomChatChannel::~RoomChatChannel() = default;

CvkRelayRoom* RoomChatChannel::Current() const
{
    // Only the pointers are compared, so a room already let go of is never dereferenced.
    return _room && _room == _online.Room() ? _room : nullptr;
}

void RoomChatChannel::Follow(CvkRelayRoom* room)
{
    _room = room;
    // The assignment ends the subscription to the previous room; with null, nothing is heard until
    // the next join.
    _hearingRoom = room ? room->AddDelegate(*this) : Subscription();
}

std::deque<Core::RoomChat>* RoomChatChannel::Queue()
{
    return Current() ? &_online.GameRoom().ChatMessages : nullptr;
}

std::vector<ChatMember> RoomChatChannel::Members() const
{
    std::vector<ChatMember> members;
    if (const CvkRelayRoom* room = Current())
    {
        for (const CvkNetRoomMember& member : room->CurrentState().Members)
            members.push_back(ToChatMember(member));
    }
    return members;
}

void RoomChatChannel::Send(const std::string& message)
{
    // Without a current room the message is dropped silently.
    if (CvkRelayRoom* room = Current())
        room->SendChat(std::make_shared<Core::GameActions::NetChat>(message, room->GetLocalPlayerIndex()));
}

void RoomChatChannel::RoomJoined(CvkRelayRoom& room)
{
    Follow(&room);
}

void RoomChatChannel::RoomExited()
{
    Follow(nullptr);
}

void RoomChatChannel::OnMemberJoined(const CvkNetRoomMember& member)
{
    MemberJoined.Raise(ToChatMember(member));
}

void RoomChatChannel::OnMemberLeft(const CvkNetRoomMember& member)
{
    MemberLeft.Raise(ToChatMember(member));
}
}
