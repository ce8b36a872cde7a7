#include "online/core/relay_room.h"

#include "controller/log/persistent_game_state.h"
#include "online/core/networking_settings.h"
#include "online/core/relay_extensions.h"
#include "online/core/relay_net_service.h"
#include "protocol/room/room_names.h"
#include "runtime/log.h"
#include "state/game_action.h"

#include <algorithm>

namespace Crovask::Online
{
using namespace Protocol::Relay;
using namespace Protocol::Room;
using Settings = NetworkingSettings;

CvkRelayRoom::CvkRelayRoom(CvkRelayNetService& online) : _online(online) {}

CvkRelayRoom::~CvkRelayRoom()
{
    Dispose();
}

void CvkRelayRoom::Init()
{
    const RelayClient& client = _online.Client();
    const RoomSnapshot& room = *client.CurrentRoom();
    const RelayPlayer* leader = client.PlayerByActor(room.LeaderActor);
    _state.Init(room.Name, room.Name, leader ? leader->UserId : std::string(), room.MaxMembers,
                room.Visible ? RoomType::Public : RoomType::Private, room.Name);
    RefreshPlayers();
    _hearing = _online.AddDelegate(*this);
    if (IsLocalLeader())
    {
        SetRoomProperties listed;
        listed.ListedProperties = {RoomProperties::Started, RoomProperties::SpectatorCount};
        _online.Client().OpSetRoomProperties(std::move(listed));
    }
}

void CvkRelayRoom::Dispose()
{
    _hearing.Reset();
}

bool CvkRelayRoom::IsLocalLeader() const
{
    return _hearing && _online.Client().IsMasterClient();
}

bool CvkRelayRoom::IsPlayerLocal(const std::string& memberId) const
{
    return memberId == _online.UserId();
}

bool CvkRelayRoom::IsPlayerActive(const std::string& memberId) const
{
    const auto& players = _online.Client().Players();
    const auto found = std::ranges::find(players, memberId, &RelayPlayer::UserId);
    return found == players.end() || !found->Inactive;
}

int CvkRelayRoom::GetLocalPlayerIndex() const
{
    const auto found = std::ranges::find(_state.Members, _online.UserId(), &CvkNetRoomMember::Id);
    return found == _state.Members.end() ? -1 : static_cast<int>(found - _state.Members.begin());
}

const CvkNetRoomMember* CvkRelayRoom::GetLocalPlayer() const
{
    return _state.Find(_online.UserId());
}

bool CvkRelayRoom::IsPrivate() const
{
    const RoomSnapshot* room = _online.Client().CurrentRoom();
    return !room || !room->Visible;
}

void CvkRelayRoom::SetPrivate(bool isPrivate)
{
    SetRoomProperties change;
    change.Visible = !isPrivate;
    _online.Client().OpSetRoomProperties(std::move(change));
}

bool CvkRelayRoom::IsOpen() const
{
    const RoomSnapshot* room = _online.Client().CurrentRoom();
    return room && room->Open;
}

bool CvkRelayRoom::IsStarted() const
{
    return RelayExtensions::IsStarted(_online.Client());
}

void CvkRelayRoom::Reopen()
{
    SetRoomProperties change;
    change.Open = true;
    _online.Client().OpSetRoomProperties(std::move(change));
    UpdateTTL();
}

void CvkRelayRoom::Unstart()
{
    _startSent = false;
    SetRoomProperty(RoomProperties::Started, 0);
    UpdateTTL();
}

void CvkRelayRoom::BlockSpectators()
{
    SetRoomProperties change;
    change.Open = false;
    _online.Client().OpSetRoomProperties(std::move(change));
}

void CvkRelayRoom::UnblockSpectators()
{
    SetRoomProperties change;
    change.Open = true;
    _online.Client().OpSetRoomProperties(std::move(change));
}

void CvkRelayRoom::IncrementRestartCount()
{
    if (IsLocalLeader())
        SetRoomProperty(RoomProperties::Resets, RestartCount() + 1);
}

int CvkRelayRoom::RestartCount() const
{
    return static_cast<int>(_online.Client().RoomProperty(RoomProperties::Resets).value_or(0));
}

void CvkRelayRoom::UpdateTTL()
{
    // The room says it has started only once the relay has answered; a game started here counts at once, or a member
    // joining in between would set the set-up's time-to-live on the game.
    if (!IsLocalLeader() || IsStarted() || _startSent)
        return;
    SetRoomProperties change;
    change.MemberTimeToLive =
        _state.PlayerCount() < 2 ? Settings::Inst().NetLobbyInitialTTL : Settings::Inst().NetLobbyTTL;
    _online.Client().OpSetRoomProperties(std::move(change));
}

void CvkRelayRoom::SetRoomProperty(const std::string& key, std::int64_t value)
{
    SetRoomProperties change;
    change.Changes = {{key, value}};
    _online.Client().OpSetRoomProperties(std::move(change));
}

int CvkRelayRoom::GetMaximumSaveVersion() const
{
    int lowest = Core::PersistentGameState::CurrentSaveVersion;
    for (const CvkNetRoomMember& member : _state.Members)
        lowest = std::min(lowest, member.MaxSaveVersion);
    return lowest;
}

CvkNetRoomMember CvkRelayRoom::CreateRoomMember(const RelayPlayer& player) const
{
    const auto type = player.Property(MemberProperties::Spectator).value_or(0);
    return {.Id = player.UserId,
            .Name = player.Name,
            .RoomOrder = player.Actor,
            .Type = type >= 0 && type <= 2 ? static_cast<NetMemberType>(type) : NetMemberType::Spectator,
            .Ready = player.Property(MemberProperties::Ready).value_or(0) != 0,
            .MaxSaveVersion = static_cast<int>(
                player.Property(MemberProperties::MaxSaveVersion).value_or(SaveVersionWhenUnpublished))};
}

void CvkRelayRoom::RefreshPlayers()
{
    Log::Debug("RefreshPlayers");
    _state.Members.clear();
    int spectators = 0;
    for (const RelayPlayer& player : _online.Client().Players())
    {
        _online.OnlineRoom().Remember(player.Actor, player.UserId);
        CvkNetRoomMember member = CreateRoomMember(player);
        spectators += member.IsSpectator() ? 1 : 0;
        _state.MemberJoined(std::move(member));
    }
    // Asked of the relay client rather than of `IsLocalLeader`, so that a member who joins writes them as soon as he
    // is in: that is when a private room grows from its first size to the game's.
    if (_online.Client().InRoom() && !_online.Client().IsMasterClient())
    {
        SetRoomProperties change;
        change.Changes = {{RoomProperties::SpectatorCount, spectators}};
        change.MaxMembers = _online.DefaultMaxPlayers() + spectators + 1;
        _online.Client().OpSetRoomProperties(std::move(change));
    }
    TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnMemberList(_state.Members); });
}

void CvkRelayRoom::OnPlayerConnected(const RelayPlayer& player)
{
    Log::Debug("OnPlayerConnected");
    _online.OnlineRoom().Remember(player.Actor, player.UserId);
    const CvkNetRoomMember member = CreateRoomMember(player);
    _state.MemberJoined(member);
    if (IsLocalLeader())
    {
        if (member.IsSpectator())
        {
            const auto count = _online.Client().RoomProperty(RoomProperties::SpectatorCount).value_or(0);
            SetRoomProperties change;
            change.Changes = {{RoomProperties::SpectatorCount, count + 1}};
            if (const RoomSnapshot* room = _online.Client().CurrentRoom())
                change.MaxMembers = room->MaxMembers + 1;
            _online.Client().OpSetRoomProperties(std::move(change));
        }
        UpdateTTL();
    }
    TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnMemberJoined(member); });
}

void CvkRelayRoom::OnPlayerDisconnected(const RelayPlayer& player)
{
    Log::Debug("OnPlayerDisconnected");
    const std::optional<CvkNetRoomMember> member = _state.MemberLeft(player.UserId);
    if (IsLocalLeader())
    {
        if (member && member->IsSpectator())
        {
            const auto count = _online.Client().RoomProperty(RoomProperties::SpectatorCount).value_or(1);
            SetRoomProperties change;
            change.Changes = {{RoomProperties::SpectatorCount, count - 1}};
            if (const RoomSnapshot* room = _online.Client().CurrentRoom())
                change.MaxMembers = std::max(_online.DefaultMaxPlayers() + 1, room->MaxMembers - 1);
            _online.Client().OpSetRoomProperties(std::move(change));
        }
        UpdateTTL();
    }
    if (!member)
    {
        // Nobody to tell of, and nobody whose seats to free.
        Log::Warning("Actor {} left the room without ever being listed in it", player.Actor);
        return;
    }
    TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnMemberLeft(*member); });
    std::erase(_rematchVotes, member->Id);
    if (!member->IsSpectator())
        _online.OnlineRoom().PlayerLeft.Raise(member->Id);
}

void CvkRelayRoom::OnRoomLeaderChanged()
{
    const RelayClient& client = _online.Client();
    const RelayPlayer* leader =
        client.CurrentRoom() ? client.PlayerByActor(client.CurrentRoom()->LeaderActor) : nullptr;
    _state.SetNewLeader(leader ? leader->UserId : std::string());
    TellDelegates([](ICvkRoomDelegate& listener) { listener.OnLeaderChanged(); });
}

void CvkRelayRoom::RoomJoined(CvkRelayRoom&)
{
    UpdateTTL();
}

std::string CvkRelayRoom::ToString() const
{
    const RoomSnapshot* room = _online.Client().CurrentRoom();
    std::string text = fmt::format("Room {} ({} members)", _state.Name, _state.Members.size());
    if (room)
        text += "\nProps Listed in Lobby: " + fmt::format("{}", fmt::join(room->ListedProperties, ", "));
    return text;
}
}
