#pragma once

#include "controller/remote/game_room.h"
#include "online/chat/chat_transcript.h"
#include "runtime/event.h"

#include <deque>
#include <string>
#include <vector>

namespace Crovask::Online
{
/// What the chat window needs of the room it talks in.
class IChatChannel
{
public:
    virtual ~IChatChannel() = default;

    /// The room's queue of chat items; none while no room is joined.
    virtual std::deque<Core::RoomChat>* Queue() = 0;
    virtual std::vector<ChatMember> Members() const = 0;
    virtual void Send(const std::string& message) = 0;

    Event<const ChatMember&> MemberJoined;
    Event<const ChatMember&> MemberLeft;
    /// The member's id.
    Event<const std::string&> RematchRequested;
};
}
