#include "online/core/relay_room.h"

#include "controller/log/persistent_game_state.h"
#include "online/core/networking_settings.h"
#include "online/core/relay_extensions.h"
#include "online/core/relay_net_service.h"
#include "protocol/room/room_names.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "state/game_action.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace Crovask::Online
{
using namespace Protocol::Relay;
using namespace Protocol::Room;
using Settings = NetworkingSettings;

namespace
{
int RandomSeed()
{
    std::random_device device;
    std::uniform_int_distribution<int> seeds(std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1);
    return seeds(device);
}
}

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

void CvkRelayRoom::StartGame()
{
    StartGame(Settings::Inst().OnlineTurnTimeLimit);
}

void CvkRelayRoom::StartGame(int turnTimer)
{
    _startSent = true;
    SetRoomProperties change;
    change.Open = !IsPrivate() && IsOpen();
    change.Changes = {{RoomProperties::Started, 1}};
    change.MemberTimeToLive = Settings::Inst().NetPlayerTTL;
    _online.Client().OpSetRoomProperties(std::move(change));
    GameStartEvent start{.seed = RandomSeed(), .turnTimeLimit = turnTimer};
    Send(EventNames::GameStarted, WriteJson(start));
}

void CvkRelayRoom::Send(const std::string& eventName, const std::string& payloadJson)
{
    const bool host = _online.GetLocalMemberType() == NetMemberType::TournamentHost;
    Send(eventName, payloadJson, host ? EventCache::Global : EventCache::Room);
}

void CvkRelayRoom::Send(const std::string& eventName, const std::string& payloadJson, EventCache cache)
{
    std::string text = WriteEnvelope(eventName, payloadJson);
    if (Log::IsHeard(Log::Level::Debug))
        Log::Debug("SENDING {}", text);
    _online.Client().OpRaiseEvent(EventCode, std::move(text), cache);
}

void CvkRelayRoom::SendAction(const Core::ActionPtr& action)
{
    const GameEvent event{.eventData = action, .senderId = _online.UserId()};
    Send(EventNames::GameAction, WriteJson(event));
    _online.OnSent(action);
}

void CvkRelayRoom::SendChat(std::shared_ptr<Core::IGameChat> chat)
{
    const GameChatEvent event{.eventData = std::move(chat), .senderId = _online.UserId()};
    Send(EventNames::Chat, WriteJson(event), EventCache::None);
}

void CvkRelayRoom::SendGameConfigOptions(const Core::AdvancedRules& rules)
{
    Send(EventNames::GameConfigSync, WriteJson(rules));
}

void CvkRelayRoom::SendPlayerConfigOptions(const Core::PlayerConfig& config, int seat)
{
    const PlayerConfigEvent event{.idx = seat, .playerConfig = config};
    Send(EventNames::PlayerConfigSync, WriteJson(event));
}

void CvkRelayRoom::SendRematchVote()
{
    Send(EventNames::Rematch, nlohmann::ordered_json(_online.UserId()).dump());
}

void CvkRelayRoom::RefreshGameConfigOptions(const std::function<void()>& onComplete)
{
    if (_lastGameOptions)
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameOptionsSynced(*_lastGameOptions); });
    for (const PlayerConfigEvent& seat : _playerConfigEventCache)
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnPlayerConfigSynced(seat.playerConfig, seat.idx); });
    if (onComplete)
        onComplete();
}

int CvkRelayRoom::GetMaximumSaveVersion() const
{
    int lowest = Core::PersistentGameState::CurrentSaveVersion;
    for (const CvkNetRoomMember& member : _state.Members)
        lowest = std::min(lowest, member.MaxSaveVersion);
    return lowest;
}

bool CvkRelayRoom::HasRematchVoteSucceeded() const
{
    return _rematchVotes.size() == _state.Members.size();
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

void CvkRelayRoom::OnMessage(const NetMessage& message)
{
    // Nothing here holds a spectator's messages back: no view lets a spectator watch yet.
    ProcessMessage(message);
}

std::optional<Sender> CvkRelayRoom::SenderOf(const NetMessage& message) const
{
    // The relay says who sent it and whether he led the room then. An event kept in the room may come long after its
    // sender has gone, so what he may send is judged by that, and never by his being gone: a member whose forgery
    // the room turned down could otherwise leave and have it count for whoever joins after him.
    if (!message.SenderId.empty())
        return Sender{message.SenderId, message.SenderLeads};
    // A relay that stamps no more than the actor: only what this machine has seen of him counts.
    std::optional<std::string> memberId = _online.OnlineRoom().MemberIdOf(message.SenderActor);
    if (!memberId)
        return std::nullopt;
    const RoomSnapshot* room = _online.Client().CurrentRoom();
    return Sender{std::move(*memberId), room && room->LeaderActor == message.SenderActor};
}

void CvkRelayRoom::ProcessMessage(const NetMessage& message)
{
    const std::optional<Sender> sender = SenderOf(message);
    if (!sender)
    {
        Log::Warning("Dropping \"{}\" from actor {}, who is not known in this room", message.Event,
                     message.SenderActor);
        return;
    }
    try
    {
        RoomMessage read = ReadRoomMessage(message.Event, message.Payload);
        if (const Verdict verdict = _authority.Judge(read, *sender); !verdict.Allowed)
        {
            Log::Warning("Refusing \"{}\" from {}: {}", message.Event, sender->MemberId, verdict.Why);
            return;
        }
        Take(std::move(read), message, *sender);
    }
    catch (const std::exception& fault)
    {
        Log::Warning("Refusing \"{}\" from {}: {}", message.Event, sender->MemberId, fault.what());
    }
}

void CvkRelayRoom::Take(RoomMessage read, const NetMessage& message, const Sender& sender)
{
    if (std::holds_alternative<RematchVote>(read))
    {
        // The vote is the sender's, whoever the payload names.
        if (std::ranges::find(_rematchVotes, sender.MemberId) != _rematchVotes.end())
            return;
        _rematchVotes.push_back(sender.MemberId);
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnRematchRequest(sender.MemberId); });
        if (HasRematchVoteSucceeded())
            _rematchVotes.clear();
    }
    else if (const auto* rules = std::get_if<Core::AdvancedRules>(&read))
    {
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameOptionsSynced(*rules); });
        _lastGameOptions = *rules;
    }
    else if (const auto* change = std::get_if<PlayerConfigEvent>(&read))
    {
        TellDelegates(
            [&](ICvkRoomDelegate& listener) { listener.OnPlayerConfigSynced(change->playerConfig, change->idx); });
        _playerConfigEventCache.push_back(*change);
        _authority.Take(read);
    }
    else if (const auto* start = std::get_if<GameStartEvent>(&read))
    {
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameStarted(*start); });
    }
    else if (auto* chat = std::get_if<GameChatEvent>(&read))
    {
        const Core::IGameChat& item = *chat->eventData;
        Log::Debug("Type: {}", ShortTypeName(typeid(item)));
        Core::IGameRoom& game = _online.OnlineRoom();
        game.ChatMessages.push_back({std::move(chat->eventData), sender.MemberId, sender.Leads});
        game.ChatReceived.Raise(game.ChatMessages.back());
    }
    else if (auto* event = std::get_if<GameEvent>(&read))
    {
        if (!_online.OnlineRoom().TakesNew(message.Sequence))
        {
            if (Log::IsHeard(Log::Level::Debug))
                Log::Debug("Already queued: {}", event->eventData->ToString());
            return;
        }
        if (Log::IsHeard(Log::Level::Debug))
            Log::Debug("Received: {}", event->eventData->ToString());
        _online.OnlineRoom().Messages.push_back({std::move(event->eventData), sender.MemberId, sender.Leads});
    }
    else
    {
        Log::Warning("Unknown event: {}", message.Event);
    }
}

std::string CvkRelayRoom::ToString() const
{
    const RoomSnapshot* room = _online.Client().CurrentRoom();
    std::string text = fmt::format("Room {} ({} members)", _state.Name, _state.Members.size());
    if (room)
        text += "\nProps Listed in Lobby: " + fmt::format("{}", fmt::join(room->ListedProperties, ", "));
    return text;
}

std::optional<Core::GameConfig> CvkRelayRoom::StartedGame(const GameStartEvent& start, std::string gameId) const
{
    Core::GameConfig config;
    config.GameType = Core::GameConfig::eGameType::Network;
    config.Seed = start.seed;
    config.GameID = std::move(gameId);
    config.AdvancedRules = _lastGameOptions.value_or(Core::AdvancedRules{});
    for (int seat = 0; seat < Core::SeatCount; ++seat)
    {
        if (!SeatConfig(seat))
        {
            Log::Warning("The game of room {} started before seat {} was set", _state.Name, seat);
            return std::nullopt;
        }
        config.Players[seat] = *SeatConfig(seat);
    }
    return config;
}
}
