#pragma once

#include "online/core/listeners.h"
#include "online/core/net_contracts.h"
#include "protocol/relay/relay_messages.h"
#include "protocol/relay/room_mirror.h"
#include "protocol/room/room_authority.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Online
{
class CvkRelayNetService;
using Protocol::Relay::RelayPlayer;
using Protocol::Room::GameChatEvent;
using Protocol::Room::GameEvent;
using Protocol::Room::GameStartEvent;
using Protocol::Room::PlayerConfigEvent;

/// The room that the relay client has joined, with the game's events on top. It keeps the member list, reads and
/// writes the room's properties, wraps what is sent in an envelope, and reads what comes back, every member's own
/// included, in the one order of the room. A rejoin makes a new one.
///
/// Who sent an event is the relay's stamp, never what the payload says; the room's authority judges what each may send.
/// Whatever it refuses is logged and dropped, and the room goes on.
class CvkRelayRoom final : public IConnectionDelegate
{
public:
    explicit CvkRelayRoom(CvkRelayNetService& online);
    ~CvkRelayRoom() override;

    void Init();
    /// Stops hearing the net service.
    void Dispose();

    const CvkRoomState& CurrentState() const { return _state; }
    bool IsLocalLeader() const;
    bool IsPlayerLocal(const std::string& memberId) const;
    bool IsPlayerRemote(const std::string& memberId) const { return !IsPlayerLocal(memberId); }
    /// False only for a listed member whose connection the relay has seen end.
    bool IsPlayerActive(const std::string& memberId) const;
    int GetLocalPlayerIndex() const;
    const CvkNetRoomMember* GetLocalPlayer() const;

    /// The listener is told of the room for as long as the subscription lives, and never after the room has gone.
    [[nodiscard]] Subscription AddDelegate(ICvkRoomDelegate& listener) { return _delegates.Add(listener); }

    bool IsPrivate() const;
    void SetPrivate(bool isPrivate);
    bool IsOpen() const;
    bool IsStarted() const;
    void Reopen();
    void Unstart();
    void BlockSpectators();
    void UnblockSpectators();
    void IncrementRestartCount();
    int RestartCount() const;
    void UpdateTTL();

    /// On the leader: closes a private room, marks it started, and sends the start with a fresh seed.
    void StartGame();
    void StartGame(int turnTimer);
    void SendAction(const Core::ActionPtr& action);
    void SendChat(std::shared_ptr<Core::IGameChat> chat);
    void SendGameConfigOptions(const Core::AdvancedRules& rules);
    void SendPlayerConfigOptions(const Core::PlayerConfig& config, int seat);
    void SendRematchVote();
    /// Sends a record of the room's events to everyone in the room, this machine too, in its envelope and kept as its
    /// kind says; a tournament host's kept events stay even after he leaves.
    template <class Record>
    void Send(const Record& record)
    {
        Raise(Protocol::Room::WriteRoomEvent(record));
    }
    /// Tells every room delegate the last optional rules and every seat's configuration, in the order they came.
    void RefreshGameConfigOptions(const std::function<void()>& onComplete = {});
    /// The lowest newest save version of the members: the version at which the room plays.
    int GetMaximumSaveVersion() const;
    bool HasRematchVoteSucceeded() const;
    /// The last configuration of each seat, as the room has accepted them.
    const std::optional<Core::PlayerConfig>& SeatConfig(int seat) const { return _authority.Seat(seat); }
    const std::optional<Core::AdvancedRules>& LastGameOptions() const { return _lastGameOptions; }
    /// The game that the room started with that start: `begun`, the rules and seats as every room begins them, with
    /// what the room was given before the start in their place. The room's set-up sends only what its members change.
    Core::GameConfig StartedGame(const GameStartEvent& start, std::string gameId, Core::GameConfig begun) const;

    // The relay's news, from the net service.
    void RefreshPlayers();
    void OnPlayerConnected(const RelayPlayer& player);
    void OnPlayerDisconnected(const RelayPlayer& player);
    void OnRoomLeaderChanged();

    std::string ToString() const;

private:
    void RoomJoined(CvkRelayRoom& room) override;
    void OnMessage(const NetMessage& message) override;

    void ProcessMessage(const NetMessage& message);
    void Raise(Protocol::Room::RoomEventText event);
    CvkNetRoomMember CreateRoomMember(const RelayPlayer& player) const;
    void SetRoomProperty(const std::string& key, std::int64_t value);
    std::optional<Protocol::Room::Sender> SenderOf(const NetMessage& message) const;
    void Take(Protocol::Room::RoomMessage read, const NetMessage& message, const Protocol::Room::Sender& sender);
    void TellDelegates(const Listeners<ICvkRoomDelegate>::Call& call) const { _delegates.Tell(call); }

    CvkRelayNetService& _online;
    CvkRoomState _state;
    Listeners<ICvkRoomDelegate> _delegates;
    std::optional<Core::AdvancedRules> _lastGameOptions;
    std::vector<PlayerConfigEvent> _playerConfigEventCache;
    Protocol::Room::RoomAuthority _authority;
    std::vector<std::string> _rematchVotes;
    bool _startSent = false;
    /// Game events that the room gave again and this machine had already queued, since the last new one.
    int _alreadyQueued = 0;
    /// What the net service tells this room; last, so that it ends first.
    Subscription _hearing;
};
}
