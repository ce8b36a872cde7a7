/*
 * Turns the room's calls into events for the relay and applies what the relay brings back. Records
 * go through `Send` to `Raise`, which picks how long the relay keeps them. A message coming in
 * gets its sender from `SenderOf`, is read and judged in `ProcessMessage`, and only then reaches
 * `Take`. Votes, options and seat configurations change in `Take` and not on sending, so this
 * machine's own changes count only once they have come back. `StartedGame` builds the game from
 * what was taken.
 */
#include "online/core/relay_room.h"

#include "online/core/networking_settings.h"
#include "online/core/relay_net_service.h"
#include "protocol/room/room_names.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "runtime/overloaded.h"
#include "runtime/type_table.h"
#include "state/game_action.h"

#include <algorithm>
#include <random>
#include <utility>

// What the room sends, and what it takes of what comes back.

namespace Crovask::Online
{
using namespace Protocol::Relay;
using namespace Protocol::Room;
using Settings = NetworkingSettings;

namespace
{
// The range ends at `INT_MAX - 1`, so `INT_MAX` is never drawn. The number travels in the start
// event and `StartedGame` copies it from there, so the machines that hear one start share one
// seed.
int RandomSeed()
{
    std::random_device device;
    std::uniform_int_distribution<int> seeds(std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1);
    return seeds(device);
}
}

void CvkRelayRoom::StartGame()
{
    StartGame(Settings::Inst().OnlineTurnTimeLimit);
}

void CvkRelayRoom::StartGame(int turnTimer)
{
    _startSent = true;
    SetRoomProperties change;
    // A private room closes here even if it was open: `!true && true` is false. A public one keeps
    // its present state, open or closed.
    change.Open = !IsPrivate() && IsOpen();
    change.Changes = {{RoomProperties::Started, 1}};
    change.MemberTimeToLive = Settings::Inst().NetPlayerTTL;
    _online.Client().OpSetRoomProperties(std::move(change));
    Send(GameStartEvent{.seed = RandomSeed(), .turnTimeLimit = turnTimer});
}

void CvkRelayRoom::Raise(RoomEventText event)
{
    // Passing is tested first, so even a tournament host's passing events are not kept.
    const bool host = _online.GetLocalMemberType() == NetMemberType::TournamentHost;
    const EventCache cache = event.Kept == Keeping::Passing ? EventCache::None
                             : host                         ? EventCache::Global
                                                            : EventCache::Room;
    if (Log::IsHeard(Log::Level::Debug))
        Log::Debug("SENDING {}", event.Text);
    _online.Client().OpRaiseEvent(EventCode, std::move(event.Text), cache);
}

void CvkRelayRoom::SendAction(const Core::ActionPtr& action)
{
    Send(GameEvent{.eventData = action, .senderId = _online.UserId()});
    _online.OnSent(action);
}

void CvkRelayRoom::SendChat(std::shared_ptr<Core::IGameChat> chat)
{
    Send(GameChatEvent{.eventData = std::move(chat), .senderId = _online.UserId()});
}

void CvkRelayRoom::SendGameConfigOptions(const Core::AdvancedRules& rules)
{
    Send(rules);
}

void CvkRelayRoom::SendPlayerConfigOptions(const Core::PlayerConfig& config, int seat)
{
    Send(PlayerConfigEvent{.idx = seat, .playerConfig = config});
}

void CvkRelayRoom::SendRematchVote()
{
    Send(RematchVote{.voter = _online.UserId()});
}

// A seat changed twice is told twice, the later configuration last, so a listener that overwrites
// ends with the newest. `onComplete` may be empty; otherwise it runs before this returns.
void CvkRelayRoom::RefreshGameConfigOptions(const std::function<void()>& onComplete)
{
    if (_lastGameOptions)
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameOptionsSynced(*_lastGameOptions); });
    for (const PlayerConfigEvent& seat : _playerConfigEventCache)
        TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnPlayerConfigSynced(seat.playerConfig, seat.idx); });
    if (onComplete)
        onComplete();
}

// The whole member list counts, spectators included: with two members, one vote is 1 against 2,
// and the second makes it true.
bool CvkRelayRoom::HasRematchVoteSucceeded() const
{
    return _rematchVotes.size() == _state.Members.size();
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
    // With no current room he counts as not leading.
    return Sender{std::move(*memberId), room && room->LeaderActor == message.SenderActor};
}

// The sender is found outside the `try` because each refusal below names him. If reading, judging
// or taking throws, the catch ends it with a warning, and the next message is still heard.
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
    std::visit(
        Overloaded{
            [&](const RematchVote&) {
                // The vote is the sender's, whoever the payload names.
                if (std::ranges::find(_rematchVotes, sender.MemberId) != _rematchVotes.end())
                    return;
                _rematchVotes.push_back(sender.MemberId);
                // Told before the votes are cleared: on the last vote a listener can still ask
                // `HasRematchVoteSucceeded` and get true. The clearing lets the next rematch count
                // from zero.
                TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnRematchRequest(sender.MemberId); });
                if (HasRematchVoteSucceeded())
                    _rematchVotes.clear();
            },
            [&](const Core::AdvancedRules& rules) {
                TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameOptionsSynced(rules); });
                _lastGameOptions = rules;
            },
            [&](const PlayerConfigEvent& change) {
                TellDelegates([&](ICvkRoomDelegate& listener) {
                    listener.OnPlayerConfigSynced(change.playerConfig, change.idx);
                });
                // Appended even when the seat is already listed, which keeps the order for
                // `RefreshGameConfigOptions`. `SeatConfig` reads from the authority instead, so
                // both have to be given the change.
                _playerConfigEventCache.push_back(change);
                _authority.Take(read);
            },
            [&](const GameStartEvent& start) {
                TellDelegates([&](ICvkRoomDelegate& listener) { listener.OnGameStarted(start); });
            },
            [&](GameChatEvent& chat) {
                const Core::IGameChat& item = *chat.eventData;
                Log::Debug("Type: {}", ShortTypeName(typeid(item)));
                Core::IGameRoom& game = _online.OnlineRoom();
                // The move empties the event, so listeners are given the stored entry.
                game.ChatMessages.push_back({std::move(chat.eventData), sender.MemberId, sender.Leads});
                game.ChatReceived.Raise(game.ChatMessages.back());
            },
            [&](GameEvent& event) {
                // A rejoin hears the room's whole keeping again: the copies are traced as one line, not one each.
                if (!_online.OnlineRoom().TakesNew(message.Sequence))
                {
                    // The increment comes first in the condition, so copies are counted even when
                    // debug is not heard. Of five copies the first is logged here; the next new
                    // event reports 5 and sets the count back to 0.
                    if (_alreadyQueued++ == 0 && Log::IsHeard(Log::Level::Debug))
                        Log::Debug("Already queued: {}, and the copies that follow", event.eventData->ToString());
                    return;
                }
                if (const int copies = std::exchange(_alreadyQueued, 0); copies > 0 && Log::IsHeard(Log::Level::Debug))
                    Log::Debug("Already queued: {} copies in all", copies);
                if (Log::IsHeard(Log::Level::Debug))
                    Log::Debug("Received: {}", event.eventData->ToString());
                // The action is moved out, so the trace above has to come first. No delegate is
                // told: the action waits in `Messages`.
                _online.OnlineRoom().Messages.push_back({std::move(event.eventData), sender.MemberId, sender.Leads});
            },
            [&](const UnknownEvent&) { Log::Warning("Unknown event: {}", message.Event); },
        },
        read);
}

// What was never given keeps its value from `begun`: if only seat 0 was configured, seat 0 is
// replaced and the other seats stay. It reads what has been taken so far, so options and seats
// must arrive before the call.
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
