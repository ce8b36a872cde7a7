/*
 * Gives the game one lasting room object while the real room may vanish and be replaced by a
 * rejoin. Questions and sends go to the service's current room, with a fallback for when there is
 * none. What must outlast a rejoin is kept here: actor ids, the last sequence number and news not
 * yet told, until Forget wipes it for a new room.
 */
#include "online/core/online_game_room.h"

#include "online/core/relay_net_service.h"
#include "protocol/room/room_names.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::Online
{
bool OnlineGameRoom::IsLocalLeader() const
{
    return _online.Room() && _online.Room()->IsLocalLeader();
}

std::string OnlineGameRoom::Leader() const
{
    return KnowsMembers() ? _online.Room()->CurrentState().LeaderId : std::string();
}

bool OnlineGameRoom::IsPlayerLocal(const std::string& memberId) const
{
    return memberId == _online.UserId();
}

bool OnlineGameRoom::HasPlayer(const std::string& memberId) const
{
    // Between a loss and the rejoin there is no member list to ask, so only the local player
    // counts as present.
    if (!_online.Client().InRoom() || !_online.Room())
        return IsPlayerLocal(memberId);
    const CvkNetRoomMember* member = _online.Room()->CurrentState().Find(memberId);
    return member && !member->IsSpectator();
}

bool OnlineGameRoom::KnowsMembers() const
{
    return _online.Client().InRoom() && _online.Room();
}

int OnlineGameRoom::MaxPlayers() const
{
    if (_online.Room() && _online.Client().InRoom())
        _lastMaxPlayers = _online.Room()->CurrentState().MaxPlayers;
    return _lastMaxPlayers;
}

int OnlineGameRoom::GetMaximumSaveVersion() const
{
    return _online.Room() ? _online.Room()->GetMaximumSaveVersion() : Protocol::Room::SaveVersionWhenUnpublished;
}

bool OnlineGameRoom::IsOpen() const
{
    return _online.Room() && _online.Room()->IsOpen();
}

void OnlineGameRoom::SendAction(const Core::ActionPtr& action)
{
    // Without a room an action is handed to the service, whereas SendChat drops its message.
    if (_online.Room())
        _online.Room()->SendAction(action);
    else
        _online.OnSent(action);
}

void OnlineGameRoom::SendChat(std::shared_ptr<Core::IGameChat> chat)
{
    if (_online.Room())
        _online.Room()->SendChat(std::move(chat));
}

void OnlineGameRoom::BlockSpectators()
{
    if (_online.Room())
        _online.Room()->BlockSpectators();
}

void OnlineGameRoom::LeaveRoom()
{
    _online.LeaveRoom();
}

std::optional<std::string> OnlineGameRoom::MemberIdOf(int actor) const
{
    const auto found = _actors.find(actor);
    return found == _actors.end() ? std::nullopt : std::optional(found->second);
}

void OnlineGameRoom::AnnounceAbsentees()
{
    // Departures wait until the queued messages are used up, so that a member's last actions are
    // taken before he is announced as gone.
    if (_absentees.empty() || !Messages.empty())
        return;
    // The list is emptied before the first handler runs, so a handler may add absentees without
    // disturbing this loop.
    for (const std::string& memberId : std::exchange(_absentees, {}))
    {
        Log::Warning("{} left the room while this machine was away", memberId);
        PlayerLeft.Raise(memberId);
    }
}

void OnlineGameRoom::TellLine(const std::string& memberId, bool isDown)
{
    if (PlayerDropped.HasSubscribers())
    {
        (isDown ? PlayerDropped : PlayerReturned).Raise(memberId);
        return;
    }
    // A line that came back before anybody heard that it went is no news.
    const auto untold = _untoldLines.find(memberId);
    // Down and then back leaves nothing to tell; a return with no untold loss before it is stored,
    // as the game may know of the loss already.
    if (!isDown && untold != _untoldLines.end() && untold->second)
        _untoldLines.erase(untold);
    else
        _untoldLines[memberId] = isDown;
}

void OnlineGameRoom::TellUntoldLines()
{
    if (_untoldLines.empty() || !PlayerDropped.HasSubscribers())
        return;
    for (const auto& [memberId, isDown] : std::exchange(_untoldLines, {}))
        (isDown ? PlayerDropped : PlayerReturned).Raise(memberId);
}

bool OnlineGameRoom::TakesNew(std::int64_t sequence)
{
    // With 7 as the last number, 5 and 7 are refused and 8 is taken. Zero is always taken and
    // leaves the mark alone. Asking also records, so a second call for 8 gives false.
    if (sequence != 0 && sequence <= _lastSequence)
        return false;
    _lastSequence = std::max(_lastSequence, sequence);
    return true;
}

void OnlineGameRoom::Forget()
{
    // A mark left over from the old room would refuse the new room's lower numbers.
    _lastSequence = 0;
    _actors.clear();
    _absentees.clear();
    _untoldLines.clear();
    Messages.clear();
    ChatMessages.clear();
}
}
