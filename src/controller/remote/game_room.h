#pragma once

#include "runtime/event.h"
#include "state/fwd.h"
#include "state/game_chat.h"

#include <deque>
#include <memory>
#include <string>

namespace Crovask::Core
{
/// An action as it came from the room. The room vouches for the sender; nothing in the payload is trusted.
struct RoomAction
{
    ActionPtr Action;
    std::string SenderId;
    /// The sender was leading the room at the time.
    bool SentByLeader = false;
};

struct RoomChat
{
    std::shared_ptr<IGameChat> Chat;
    std::string SenderId;
    /// The sender was leading the room at the time.
    bool SentByLeader = false;
};

/// The room of an online game. Every member receives everything that is sent, its own too, and all in the same order.
class IGameRoom
{
public:
    virtual ~IGameRoom() = default;

    virtual bool IsLocalLeader() const = 0;
    /// The member who leads the room; none while this machine is away from it.
    virtual std::string Leader() const = 0;
    virtual bool IsPlayerLocal(const std::string& memberId) const = 0;
    /// Whether that member is in the room to play, rather than to watch.
    virtual bool HasPlayer(const std::string& memberId) const = 0;
    /// Whether the room's members can be read now; not while this machine is away from the room.
    virtual bool KnowsMembers() const { return true; }
    virtual int MaxPlayers() const = 0;
    /// The newest version of the rules that every member has.
    virtual int GetMaximumSaveVersion() const = 0;
    virtual bool IsOpen() const = 0;

    virtual void SendAction(const ActionPtr& action) = 0;
    virtual void SendChat(std::shared_ptr<IGameChat> chat) = 0;
    virtual void BlockSpectators() = 0;
    virtual void LeaveRoom() = 0;

    /// The room appends, and the game takes from the front.
    std::deque<RoomAction> Messages;
    /// Shared with the chat window and the view: each takes its own kind from the front.
    std::deque<RoomChat> ChatMessages;
    /// A playing member has gone for good, after everything he sent was queued. Spectators are not announced.
    Event<const std::string&> PlayerLeft;
    /// A playing member's line is down; the room keeps his seat for him until his time-to-live ends. Or it is back.
    Event<const std::string&> PlayerDropped;
    Event<const std::string&> PlayerReturned;
    /// This machine came back into the room after losing it: what the room said while it was away is lost, unless
    /// the room keeps it, and what it keeps is in `Messages` by then.
    Event<> Rejoined;
    /// The room is lost for good, and the player is being told so: the game goes on nowhere for this machine.
    Event<> Lost;
    /// A chat item has joined `ChatMessages`, which whoever reads them may take at once.
    Event<const RoomChat&> ChatReceived;
};
}
