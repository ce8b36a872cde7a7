#include "online/core/relay_net_service.h"

#include "online/core/networking_settings.h"
#include "online/core/room_requests.h"
#include "protocol/room/room_messages.h"
#include "protocol/room/room_names.h"
#include "runtime/log.h"

#include <algorithm>

// What the relay client tells the net service, and what the service makes of it for its listeners and its room.

namespace Crovask::Online
{
using namespace Protocol::Relay;

void CvkRelayNetService::OnConnectedToMaster()
{
    _memberId = _client.LocalUserId();
    TellDelegates([this](IConnectionDelegate& listener) { listener.OnStatusChanged(Status()); });
}

void CvkRelayNetService::OnConnectFailed(int cause)
{
    Log::Warning("The connection to the relay failed: {}", cause);
    TellDelegates([&](IConnectionDelegate& listener) { listener.NetLog(cause, NotificationPriority::Normal); });
    TellDelegates([this](IConnectionDelegate& listener) { listener.OnStatusChanged(Status()); });
}

void CvkRelayNetService::OnConnectionLost(int cause)
{
    OnConnectFailed(cause);
}

void CvkRelayNetService::OnDisconnected()
{
    TellDelegates([this](IConnectionDelegate& listener) { listener.OnStatusChanged(Status()); });
}

void CvkRelayNetService::OnJoinedLobby()
{
    TellDelegates([](IConnectionDelegate& listener) { listener.LobbyJoined(); });
}

void CvkRelayNetService::OnLeftLobby()
{
    TellDelegates([](IConnectionDelegate& listener) { listener.LobbyExited(); });
}

void CvkRelayNetService::OnRoomListUpdate()
{
    TellDelegates([](IConnectionDelegate& listener) { listener.OnRoomListUpdated(); });
}

void CvkRelayNetService::OnCreatedRoom()
{
    Log::Debug("OnCreatedRoom");
}

void CvkRelayNetService::OnCreateRoomFailed(int code, const std::string& text)
{
    Log::Warning("{}: {}", code, text);
    // Out of the room that was kept, if it was its rejoin that failed: it is not there to come back to. A join of any
    // other kind leaves the kept seat as it was, though it names the same room, which the seat's game has closed.
    const std::optional<RelayClient::Rejoin>& tried = _client.LastRoom();
    const std::optional<RejoinRecord> kept = KeptSeat();
    if (!_client.InRoom() && tried && kept && tried->Room == kept->Room && tried->Actor == kept->Actor)
        ForgetSeat();
    TellDelegates([&](IConnectionDelegate& listener) { listener.RoomJoinError(code, text); });
}

void CvkRelayNetService::OnJoinRoomFailed(int code, const std::string& text)
{
    OnCreateRoomFailed(code, text);
}

void CvkRelayNetService::OnJoinRandomFailed(int, const std::string&)
{
    Log::Debug("No open room found, creating new public room");
    JoinOrCreate(RoomRequests::RandomPublicRoom(DefaultMaxPlayers()));
}

void CvkRelayNetService::OnJoinedRoom()
{
    _memberId = _client.LocalUserId();
    const RoomSnapshot& snapshot = *_client.CurrentRoom();
    const bool sameRoom = snapshot.Name == _lastRoomName;
    if (!sameRoom)
    {
        _gameRoom.Forget();
        _linesDown.clear();
    }
    // Whoever was here before the loss and is gone now left while this machine was away.
    for (const std::string& memberId : std::exchange(_membersBeforeLoss, {}))
    {
        const bool stayed =
            std::ranges::any_of(_client.Players(), [&](const RelayPlayer& p) { return p.UserId == memberId; });
        if (sameRoom && !stayed)
            _gameRoom.AnnounceLater(memberId);
    }
    _lastRoomName = snapshot.Name;
    _keepsRoom = true;
    _resumesSeat = false;
    if (_room)
        _room->Dispose();
    _room = std::make_unique<CvkRelayRoom>(*this);
    _room->Init();
    KeepSeat();
    TellDelegates([this](IConnectionDelegate& listener) { listener.RoomJoined(*_room); });
    _rejoinUntold = sameRoom;
    // A line that went down or came back while this machine was away is news here, and so is one that is down as it
    // first comes into the room, as a machine started again does. One who has gone for good is told of as having left.
    std::erase_if(_linesDown, [this](const auto& line) {
        return std::ranges::none_of(_client.Players(), [&](const RelayPlayer& p) { return p.UserId == line.first; });
    });
    for (const RelayPlayer& player : _client.Players())
        NoteLine(player);
}

void CvkRelayNetService::OnRoomReplayed()
{
    if (std::exchange(_rejoinUntold, false))
        _gameRoom.Rejoined.Raise();
}

void CvkRelayNetService::OnLeftRoom()
{
    if (_room)
    {
        _membersBeforeLoss.clear();
        for (const CvkNetRoomMember& member : _room->CurrentState().Members)
        {
            if (!member.IsSpectator() && member.Id != _memberId)
                _membersBeforeLoss.push_back(member.Id);
        }
    }
    TellDelegates([](IConnectionDelegate& listener) { listener.RoomExited(); });
    if (_room)
        _room->Dispose();
    // A room that the relay has closed, or a seat that it took away, is not there to come back to: that is said at
    // once, as a join that failed for good.
    if (const std::optional<int> code = _client.RemovedWith())
    {
        ForgetSeat();
        TellDelegates([&](IConnectionDelegate& listener) {
            listener.RoomJoinError(*code, "The relay took this member out of the room");
        });
    }
}

void CvkRelayNetService::OnPlayerEnteredRoom(const RelayPlayer& player)
{
    if (_room)
        _room->OnPlayerConnected(player);
}

void CvkRelayNetService::OnPlayerLeftRoom(const RelayPlayer& player)
{
    _linesDown.erase(player.UserId);
    _gameRoom.ForgetLine(player.UserId);
    if (_room)
        _room->OnPlayerDisconnected(player);
}

void CvkRelayNetService::OnPlayerActivityChanged(const RelayPlayer& player)
{
    Log::Debug("OnPlayerActivityChanged: {} {}", player.UserId, player.Inactive ? "inactive" : "back");
    if (!_room)
        return;
    _room->RefreshPlayers();
    NoteLine(player);
}

void CvkRelayNetService::NoteLine(const RelayPlayer& player)
{
    const std::string& memberId = player.UserId;
    const bool isDown = player.Inactive;
    if (memberId == _memberId ||
        (isDown ? !_linesDown.try_emplace(memberId, WhenLineWent(player)).second : _linesDown.erase(memberId) == 0))
        return;
    const CvkNetRoomMember* member = _room ? _room->CurrentState().Find(memberId) : nullptr;
    if (member && !member->IsSpectator())
        _gameRoom.TellLine(memberId, isDown);
}

Seconds CvkRelayNetService::WhenLineWent(const RelayPlayer& player) const
{
    // A loss that the room's snapshot lists began before this machine heard of it: the relay says how much of the
    // time-to-live is left, and so every machine counts from the moment that it began.
    const RoomSnapshot* room = _client.CurrentRoom();
    if (!player.TimeLeft || !room || room->MemberTimeToLive <= 0)
        return Clock();
    const int spent = std::clamp(room->MemberTimeToLive - *player.TimeLeft, 0, room->MemberTimeToLive);
    return Clock() - std::chrono::duration_cast<Seconds>(std::chrono::milliseconds(spent));
}

std::optional<Seconds> CvkRelayNetService::SinceLineWent(const std::string& memberId) const
{
    const auto line = _linesDown.find(memberId);
    if (line == _linesDown.end())
        return std::nullopt;
    return Clock() - line->second;
}

void CvkRelayNetService::OnMasterClientSwitched(const RelayPlayer*)
{
    Log::Debug("OnMasterClientSwitched");
    if (_room)
        _room->OnRoomLeaderChanged();
}

void CvkRelayNetService::OnRoomPropertiesUpdate(const std::vector<std::string>& keys)
{
    if (!_isPublicBuild)
        Log::Debug("OnRoomPropertiesUpdate: {}", fmt::join(keys, ", "));
    if (std::ranges::find(keys, Protocol::Room::RoomProperties::Started) != keys.end())
        KeepSeat();
}

void CvkRelayNetService::OnPlayerPropertiesUpdate(const RelayPlayer&)
{
    Log::Debug("OnPlayerPropertiesUpdate");
    if (_room)
        _room->RefreshPlayers();
}

void CvkRelayNetService::OnEvent(const EventRaised& event)
{
    const std::string& content = event.Content;
    if (event.Code != Protocol::Room::EventCode)
        return;
    NetMessage message;
    try
    {
        Protocol::Room::Envelope envelope = Protocol::Room::ReadEnvelope(content);
        message.Event = std::move(envelope.Event);
        message.Payload = std::move(envelope.Payload);
    }
    catch (const std::exception& fault)
    {
        Log::Warning("An invalid JSON message was received from the relay");
        Log::Warning("{}", fault.what());
        Log::Warning("{}", content.substr(0, 2000));
        return;
    }
    message.MessageStr = content;
    message.SenderActor = event.Sender;
    message.SenderId = event.SenderId;
    message.SenderLeads = event.SenderLeads;
    message.Sequence = event.Sequence;
    TellDelegates([&](IConnectionDelegate& listener) { listener.OnMessage(message); });
}
}
