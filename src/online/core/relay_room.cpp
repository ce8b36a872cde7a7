/*
 * Mirrors one joined relay room for the game: who is in it, who leads, which optional rules and
 * seats were set, who voted for a rematch. The net service makes an object for each join, calls
 * `Init` once the client holds a room snapshot, and hands on arrivals, departures and leader
 * changes. Outgoing traffic is either a change of room properties or a JSON envelope from `Send`;
 * incoming envelopes pass through `ProcessMessage`, which settles the sender and his rights before
 * anything is told or stored. Chat and game actions go into the service's `OnlineGameRoom`, which
 * outlives this object, so a rejoin of the same room finds them there.
 */
#include "online/core/relay_room.h"

#include "controller/log/persistent_game_state.h"
#include "online/core/networking_settings.h"
#include "online/core/relay_extensions.h"
#include "online/core/relay_net_service.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "state/game_action.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace Crovask::Online
{
using namespace Protocol::Relay;
using Settings = NetworkingSettings;

namespace
{
bool StartsWith(const std::string& text, std::string_view start)
{
    return text.starts_with(start);
}

int RandomSeed()
{
    std::random_device device;
    // Both bounds of the distribution are inclusive, so a seed may be negative or zero, and the
    // largest int is the one value that never comes.
    std::uniform_int_distribution<int> seeds(std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1);
    return seeds(device);
}
}

CvkRelayRoom::CvkRelayRoom(CvkRelayNetService& online) : _online(online) {}

CvkRelayRoom::~CvkRelayRoom()
{
    Dispose();
}

// Needs a client that is in a room, since the snapshot is dereferenced unchecked. The service
// calls it before it announces the join, so the room is among the delegates by the time
// `RoomJoined` goes round.
void CvkRelayRoom::Init()
{
    const RelayClient& client = _online.Client();
    const RoomSnapshot& room = *client.CurrentRoom();
    // The leader may be missing from the player list; the state then starts with an empty leader
    // id.
    const RelayPlayer* leader = client.PlayerByActor(room.LeaderActor);
    _state.Init(room.Name, room.Name, leader ? leader->UserId : std::string(), room.MaxMembers,
                room.Visible ? RoomType::Public : RoomType::Private, room.Name);
    RefreshPlayers();
    _online.AddDelegate(*this);
    _listening = true;
    // `IsLocalLeader` reads `_listening`, so this test can only succeed after the flag is set
    // above.
    if (IsLocalLeader())
    {
        SetRoomProperties listed;
        listed.ListedProperties = {Settings::NetRoomPropertyKeyStarted, Settings::NetRoomPropertyKeySpectatorCount};
        _online.Client().OpSetRoomProperties(std::move(listed));
    }
}

// May be called repeatedly: the service does so on leaving the room and again before the next join
// replaces this object, and the destructor once more. The exchange lets only the first call after
// `Init` unregister.
void CvkRelayRoom::Dispose()
{
    if (std::exchange(_listening, false))
        _online.RemoveDelegate(*this);
}

// False before `Init` and after `Dispose`, whatever the client says, so a room object that is left
// over from an earlier join does no leader's work in the next room.
bool CvkRelayRoom::IsLocalLeader() const
{
    return _listening && _online.Client().IsMasterClient();
}

bool CvkRelayRoom::IsPlayerLocal(const std::string& memberId) const
{
    return memberId == _online.UserId();
}

// A member whom the relay does not list counts as active; only one who is listed and marked
// inactive gives false.
bool CvkRelayRoom::IsPlayerActive(const std::string& memberId) const
{
    const auto& players = _online.Client().Players();
    const auto found = std::ranges::find(players, memberId, &RelayPlayer::UserId);
    return found == players.end() || !found->Inactive;
}

// The position in the member list, not the relay's actor number; -1 while this machine's member is
// not listed.
int CvkRelayRoom::GetLocalPlayerIndex() const
{
    const auto found = std::ranges::find(_state.Members, _online.UserId(), &CvkNetRoomMember::Id);
    return found == _state.Members.end() ? -1 : static_cast<int>(found - _state.Members.begin());
}

const CvkNetRoomMember* CvkRelayRoom::GetLocalPlayer() const
{
    return _state.Find(_online.UserId());
}

// Keeps the bare address: the listener must take itself off before it dies. One added twice is
// told twice, and `RemoveDelegate` drops one entry at a time.
void CvkRelayRoom::AddDelegate(ICvkRoomDelegate& listener)
{
    _delegates.push_back(&listener);
}

void CvkRelayRoom::RemoveDelegate(ICvkRoomDelegate& listener)
{
    if (const auto found = std::ranges::find(_delegates, &listener); found != _delegates.end())
        _delegates.erase(found);
}

template <typename Call>
void CvkRelayRoom::TellDelegates(Call call)
{
    // Goes by index and asks the size anew each time, because a listener may add another during
    // the call; that can move the vector's storage, which would break an iterator. The added one
    // is told in the same round.
    for (std::size_t index = 0; index < _delegates.size(); ++index)
        call(*_delegates[index]);
}

// Without a room the answer is private, just as `IsOpen` answers closed: both fall to the more
// restrictive side.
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
    // Has to come before `UpdateTTL`, which does nothing while a start is marked as sent.
    _startSent = false;
    SetRoomProperty(Settings::NetRoomPropertyKeyStarted, 0);
    UpdateTTL();
}

// There is no separate flag for spectators: this clears the same `Open` that `Reopen` and
// `StartGame` write. `UnblockSpectators` sets it again but, unlike `Reopen`, leaves the
// time-to-live alone.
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
        SetRoomProperty(Settings::NetRoomPropertyKeyResetCounter, RestartCount() + 1);
}

// A room that has never counted a restart has no such property and reads as 0, so the first
// increment writes 1.
int CvkRelayRoom::RestartCount() const
{
    return static_cast<int>(_online.Client().RoomProperty(Settings::NetRoomPropertyKeyResetCounter).value_or(0));
}

void CvkRelayRoom::UpdateTTL()
{
    // The room says it has started only once the relay has answered; a game started here counts at once, or a member
    // joining in between would set the set-up's time-to-live on the game.
    if (!IsLocalLeader() || IsStarted() || _startSent)
        return;
    SetRoomProperties change;
    // Callers must bring the member list up to date first, as the choice hangs on it: with a count
    // of 1 the initial time-to-live is sent, and once a second player is listed, the ordinary
    // lobby one.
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

// The caller must lead the room, since `ProcessMessage` refuses a game start from anybody else.
// The start is marked before anything is sent, so that an `UpdateTTL` in the meantime cannot
// replace the game's time-to-live.
void CvkRelayRoom::StartGame(int turnTimer)
{
    _startSent = true;
    SetRoomProperties change;
    // A private room is closed by the start. A public one stays as it was: open if it was open,
    // closed if spectators had been blocked.
    change.Open = !IsPrivate() && IsOpen();
    change.Changes = {{Settings::NetRoomPropertyKeyStarted, 1}};
    change.MemberTimeToLive = Settings::Inst().NetPlayerTTL;
    _online.Client().OpSetRoomProperties(std::move(change));
    // The seed is drawn once, here, and travels in the event; `StartedGame` copies it into the
    // configuration, so each machine begins from the same number.
    GameStartEvent start{.seed = RandomSeed(), .turnTimeLimit = turnTimer};
    Send(Settings::Inst().NetMessageChannelGameStart, WriteJson(start));
}

// Events sent this way are cached, so that members who join or come back later hear them too; the
// host of a tournament uses the global cache instead of the room's.
void CvkRelayRoom::Send(const std::string& eventName, const std::string& payloadJson)
{
    const bool host = _online.GetLocalMemberType() == NetMemberType::TournamentHost;
    Send(eventName, payloadJson, host ? EventCache::Global : EventCache::Room);
}

void CvkRelayRoom::Send(const std::string& eventName, const std::string& payloadJson, EventCache cache)
{
    nlohmann::ordered_json envelope;
    envelope["event"] = eventName;
    // The payload is parsed so that it nests as JSON rather than as a quoted string. Text that is
    // not valid JSON throws here, before anything has been sent.
    envelope["payload"] = nlohmann::ordered_json::parse(payloadJson);
    std::string text = envelope.dump(4);
    // Logged before the call below, which moves the text away.
    if (Log::IsHeard(Log::Level::Debug))
        Log::Debug("SENDING {}", text);
    _online.Client().OpRaiseEvent(Settings::EventCode, std::move(text), cache);
}

void CvkRelayRoom::SendAction(const Core::ActionPtr& action)
{
    // The id inside the event is not what receivers go by: `ProcessMessage` takes the sender from
    // the relay's message.
    const GameEvent event{.eventData = action, .senderId = _online.UserId()};
    Send(Settings::Inst().NetMessageChannelGameAction, WriteJson(event));
    _online.OnSent(action);
}

void CvkRelayRoom::SendChat(std::shared_ptr<Core::IGameChat> chat)
{
    const GameChatEvent event{.eventData = std::move(chat), .senderId = _online.UserId()};
    // Chat is not cached, so whoever joins later does not hear what was said before.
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
    // `Send` parses its payload, so the bare id must first become a JSON string: ab is sent as
    // "ab", quotes included.
    Send(EventNames::Rematch, nlohmann::ordered_json(_online.UserId()).dump());
}

// Tells all listeners again what has been accepted so far, for a view that opens after the events
// came. The callback may be empty.
void CvkRelayRoom::RefreshGameConfigOptions(const std::function<void()>& onComplete)
{
    if (_lastGameOptions)
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameOptionsSynced(*_lastGameOptions); });
    // Replayed in the order of arrival, so the last change of a seat wins: if seat 2 went to one
    // member and then to another, listeners hear both and end with the second.
    for (const PlayerConfigEvent& seat : _playerConfigEventCache)
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnPlayerConfigSynced(seat.playerConfig, seat.idx); });
    if (onComplete)
        onComplete();
}

// The newest save version that everybody in the room can read, spectators included: with 12 here
// and members at 12 and 10, the answer is 10.
int CvkRelayRoom::GetMaximumSaveVersion() const
{
    int lowest = Core::PersistentGameState::CurrentSaveVersion;
    for (const CvkNetRoomMember& member : _state.Members)
        lowest = std::min(lowest, member.MaxSaveVersion);
    return lowest;
}

// Comparing the counts is enough because `ProcessMessage` takes one vote from each sender and a
// leaver's vote is erased. Spectators are listed members too, so their votes are needed as well.
bool CvkRelayRoom::HasRematchVoteSucceeded() const
{
    return _rematchVotes.size() == _state.Members.size();
}

CvkNetRoomMember CvkRelayRoom::CreateRoomMember(const RelayPlayer& player) const
{
    const auto type = player.Property(Settings::NetPropertyKeySpectator).value_or(0);
    // Properties come from the other machines, so the type is checked before the cast: a missing
    // one reads as 0, and one outside 0 to 2, such as 7, makes the member a spectator.
    return {
        .Id = player.UserId,
        .Name = player.Name,
        .RoomOrder = player.Actor,
        .Type = type >= 0 && type <= 2 ? static_cast<NetMemberType>(type) : NetMemberType::Spectator,
        .Ready = player.Property(Settings::NetPropertyKeyReady).value_or(0) != 0,
        .MaxSaveVersion = static_cast<int>(
            player.Property(Settings::NetPropertyKeyMaxSaveVersion).value_or(Settings::SaveVersionWhenUnpublished))};
}

void CvkRelayRoom::RefreshPlayers()
{
    Log::Debug("RefreshPlayers");
    _state.Members.clear();
    int spectators = 0;
    for (const RelayPlayer& player : _online.Client().Players())
    {
        // Lets `ProcessMessage` find the member behind an actor number when the relay's message
        // carries no sender id, even after he has left the list.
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
        change.Changes = {{Settings::NetRoomPropertyKeySpectatorCount, spectators}};
        // Room for the players, the spectators and one more: with a default of 5 and two
        // spectators, 5 + 2 + 1 = 8.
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
    // Listed before the leader's work below, since `UpdateTTL` counts the players in this state.
    _state.MemberJoined(member);
    if (IsLocalLeader())
    {
        if (member.IsSpectator())
        {
            const auto count = _online.Client().RoomProperty(Settings::NetRoomPropertyKeySpectatorCount).value_or(0);
            SetRoomProperties change;
            change.Changes = {{Settings::NetRoomPropertyKeySpectatorCount, count + 1}};
            // The limit grows with each spectator, so that he does not use up a player's place:
            // from 6 to 7 for the first.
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
            // A missing count is read as 1 here, so that taking one off gives 0 and not -1.
            const auto count = _online.Client().RoomProperty(Settings::NetRoomPropertyKeySpectatorCount).value_or(1);
            SetRoomProperties change;
            change.Changes = {{Settings::NetRoomPropertyKeySpectatorCount, count - 1}};
            // Never shrinks below what `RefreshPlayers` sets for a room without spectators: with a
            // default of 5, a limit of 7 goes to 6, and 6 stays 6.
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
    // His vote goes with him, as the list it is measured against has shrunk: of three members with
    // two votes, one voter's leaving makes it one of two, where a kept vote would make it two of
    // two.
    std::erase(_rematchVotes, member->Id);
    // The game is told of players only; a spectator's going concerns no seat.
    if (!member->IsSpectator())
        _online.OnlineRoom().PlayerLeft.Raise(member->Id);
}

void CvkRelayRoom::OnRoomLeaderChanged()
{
    const RelayClient& client = _online.Client();
    const RelayPlayer* leader =
        client.CurrentRoom() ? client.PlayerByActor(client.CurrentRoom()->LeaderActor) : nullptr;
    // An empty id stands for no known leader, either because there is no room or because he is not
    // listed.
    _state.SetNewLeader(leader ? leader->UserId : std::string());
    TellDelegates([](ICvkRoomDelegate& listener) { listener.OnLeaderChanged(); });
}

// The room hears of its own joining through the service's delegates. `_listening` is set by then,
// so a member who leads sends the first time-to-live here.
void CvkRelayRoom::RoomJoined(CvkRelayRoom&)
{
    UpdateTTL();
}

void CvkRelayRoom::OnMessage(const NetMessage& message)
{
    // Nothing here holds a spectator's messages back: no view lets a spectator watch yet.
    ProcessMessage(message);
}

// `change.idx` must already lie within the seats, as it indexes the array unchecked;
// `ProcessMessage` sees to that.
bool CvkRelayRoom::MaySetSeat(const PlayerConfigEvent& change, const std::string& senderId, bool fromLeader) const
{
    if (fromLeader)
        return true;
    // A member may take a free seat, or change or give up his own; the leader settles the rest, and frees the seats of
    // whoever leaves. Whether a seat is free is judged by the events alone, never by who is in the room now: a member
    // who joins later hears them all again, long after their holders have gone, and must come to the same seats.
    const std::optional<Core::PlayerConfig>& held = _seatConfigs[change.idx];
    // A seat is free if it was never set, if its last accepted change names no online holder, or
    // if the sender holds it himself.
    const bool free = !held || !held->OnlineID || held->OnlineID->empty() || *held->OnlineID == senderId;
    // Naming no holder gives the seat up; naming another member is refused. So b may take a free
    // seat for b, but may not put a into it, nor clear a seat that a holds.
    const bool forHimself = !change.playerConfig.OnlineID || *change.playerConfig.OnlineID == senderId;
    return free && forHimself;
}

void CvkRelayRoom::ProcessMessage(const NetMessage& message)
{
    const RelayClient& client = _online.Client();
    // The relay says who sent it and whether he led the room then. An event kept in the room may come long after its
    // sender has gone, so what he may send is judged by that, and never by his being gone: a member whose forgery
    // the room turned down could otherwise leave and have it count for whoever joins after him.
    std::optional<std::string> sender;
    bool fromLeader = false;
    if (!message.SenderId.empty())
    {
        sender = message.SenderId;
        fromLeader = message.SenderLeads;
    }
    else
    {
        // A relay that stamps no more than the actor: only what this machine has seen of him counts.
        sender = _online.OnlineRoom().MemberIdOf(message.SenderActor);
        // Without the stamp, the present leader has to stand in for the one who led when the event
        // was sent.
        const RoomSnapshot* room = client.CurrentRoom();
        fromLeader = room && room->LeaderActor == message.SenderActor;
    }
    if (!sender)
    {
        Log::Warning("Dropping \"{}\" from actor {}, who is not known in this room", message.Event,
                     message.SenderActor);
        return;
    }
    // An event without a payload is read as JSON null, so the readers below still get valid text.
    const std::string payload = message.Payload.value_or("null");
    const auto refuse = [&](std::string_view why) {
        Log::Warning("Refusing \"{}\" from {}: {}", message.Event, *sender, why);
    };

    // Whatever is thrown while a message is read or told ends as a warning, so one malformed event
    // does not keep the following ones from being processed.
    try
    {
        if (message.Event == EventNames::Rematch)
        {
            // The vote is the sender's, whoever the payload names.
            if (std::ranges::find(_rematchVotes, *sender) != _rematchVotes.end())
                return;
            _rematchVotes.push_back(*sender);
            TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnRematchRequest(*sender); });
            // Cleared only after the listeners have heard the last vote, so that they can still
            // ask `HasRematchVoteSucceeded` during that call; the next rematch then counts from
            // zero.
            if (HasRematchVoteSucceeded())
                _rematchVotes.clear();
        }
        else if (message.Event == EventNames::GameConfigSync)
        {
            if (!fromLeader)
                return refuse("only the leader sets the optional rules");
            const auto rules = ReadJson<Core::AdvancedRules>(payload);
            TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameOptionsSynced(rules); });
            _lastGameOptions = rules;
        }
        else if (message.Event == EventNames::PlayerConfigSync)
        {
            const auto change = ReadJson<PlayerConfigEvent>(payload);
            // Must come before `MaySetSeat` and the store below, both of which use the number as
            // an index.
            if (change.idx < 0 || change.idx >= Core::SeatCount)
                return refuse(fmt::format("there is no seat {}", change.idx));
            if (!MaySetSeat(change, *sender, fromLeader))
                return refuse(fmt::format("seat {} is not his to set", change.idx));
            TellDelegates(
                [&](ICvkRoomDelegate& listener) { listener.OnPlayerConfigSynced(change.playerConfig, change.idx); });
            // Two records of an accepted change: the cache keeps the whole sequence for
            // `RefreshGameConfigOptions`, while `_seatConfigs` holds just the latest for each
            // seat, by which the next change is judged. A refused change enters neither.
            _playerConfigEventCache.push_back(change);
            _seatConfigs[change.idx] = change.playerConfig;
        }
        else if (message.Event == Settings::Inst().NetMessageChannelGameStart)
        {
            if (!fromLeader)
                return refuse("only the leader starts the game");
            const auto start = ReadJson<GameStartEvent>(payload);
            TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameStarted(start); });
        }
        else if (message.Event == EventNames::Chat)
        {
            auto chat = ReadJson<GameChatEvent>(payload);
            if (!chat.eventData)
                return refuse("it carries no chat item");
            // Refers to the item itself, not to the pointer that is moved into the chat list
            // below.
            const Core::IGameChat& item = *chat.eventData;
            Log::Debug("Type: {}", ShortTypeName(typeid(item)));
            Core::IGameRoom& game = _online.OnlineRoom();
            game.ChatMessages.push_back({std::move(chat.eventData), *sender, fromLeader});
            game.ChatReceived.Raise(game.ChatMessages.back());
        }
        else if (!StartsWith(message.Event, "game_"))
        {
            Log::Warning("Unknown event: {}", message.Event);
        }
        else
        {
            // An event whose name begins with "game_" and matched nothing above is taken as an
            // action, whatever the rest of the name.
            auto event = ReadJson<GameEvent>(payload);
            if (!event.eventData)
                return refuse("it carries no action");
            // The relay sends its cached events again after a rejoin, while the game room still
            // has those from before the loss; the sequence number keeps an action from being
            // queued twice.
            if (!_online.OnlineRoom().TakesNew(message.Sequence))
            {
                if (Log::IsHeard(Log::Level::Debug))
                    Log::Debug("Already queued: {}", event.eventData->ToString());
                return;
            }
            if (Log::IsHeard(Log::Level::Debug))
                Log::Debug("Received: {}", event.eventData->ToString());
            // Actions are queued rather than told to the delegates, with the sender and his
            // leadership as settled above. The log line comes first because the action is moved
            // out here.
            _online.OnlineRoom().Messages.push_back({std::move(event.eventData), *sender, fromLeader});
        }
    }
    catch (const std::exception& fault)
    {
        refuse(fault.what());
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

// `begun` supplies whatever the room has not settled: without synced rules its own stay, and a
// seat that has no configuration keeps the player already in it.
Core::GameConfig CvkRelayRoom::StartedGame(const GameStartEvent& start, std::string gameId,
                                           Core::GameConfig begun) const
{
    begun.GameType = Core::GameConfig::eGameType::Network;
    begun.Seed = start.seed;
    begun.GameID = std::move(gameId);
    begun.AdvancedRules = _lastGameOptions.value_or(begun.AdvancedRules);
    for (int seat = 0; seat < Core::SeatCount; ++seat)
        begun.Players[seat] = SeatConfig(seat).value_or(begun.Players[seat]);
    return begun;
}
}
