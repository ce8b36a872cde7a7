#pragma once

#include "controller/remote/game_room.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Online
{
class CvkRelayNetService;

/// What an online game plays through: the room of the moment, whichever object a rejoin has made of it. Actions sent
/// while no room is joined wait with the connection monitor for the rejoin.
class OnlineGameRoom final : public Core::IGameRoom
{
public:
    explicit OnlineGameRoom(CvkRelayNetService& online) : _online(online) {}

    bool IsLocalLeader() const override;
    std::string Leader() const override;
    bool IsPlayerLocal(const std::string& memberId) const override;
    bool HasPlayer(const std::string& memberId) const override;
    bool KnowsMembers() const override;
    int MaxPlayers() const override;
    int GetMaximumSaveVersion() const override;
    bool IsOpen() const override;
    void SendAction(const Core::ActionPtr& action) override;
    void SendChat(std::shared_ptr<Core::IGameChat> chat) override;
    void BlockSpectators() override;
    void LeaveRoom() override;

    /// The member id of an actor of this room, however long ago he left it; none for an actor never seen.
    std::optional<std::string> MemberIdOf(int actor) const;
    void Remember(int actor, const std::string& memberId) { _actors[actor] = memberId; }
    /// Members gone while this machine was away are announced once the game has taken what they sent before.
    void AnnounceLater(std::string memberId) { _absentees.push_back(std::move(memberId)); }
    void AnnounceAbsentees();
    /// A playing member's line went down, or came back. A game that hears the room is told at once; one that does not
    /// yet, such as that of a machine started again, whose scene comes up once the room has taken it back, is told
    /// as soon as it does.
    void TellLine(const std::string& memberId, bool isDown);
    /// He has gone for good, which is told instead.
    void ForgetLine(const std::string& memberId) { _untoldLines.erase(memberId); }
    void TellUntoldLines();
    /// Whether the room's action of that number in its order is new here. A rejoin is given everything the room keeps
    /// again; what this machine has already queued is not queued twice, nor judged again by the game.
    bool TakesNew(std::int64_t sequence);
    /// A new room: the actors of another are not these.
    void Forget();

private:
    CvkRelayNetService& _online;
    std::map<int, std::string> _actors;
    std::vector<std::string> _absentees;
    /// Whether each line is down, for news that nobody has heard yet.
    std::map<std::string, bool> _untoldLines;
    std::int64_t _lastSequence = 0;
    /// What the room held when it was last joined, for the moments between a loss and the rejoin.
    mutable int _lastMaxPlayers = Core::SeatCount;
};
}
