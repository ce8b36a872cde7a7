#pragma once

#include "controller/remote/game_room.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Crovask::Tests
{
/// A room whose other members are played by the test. Actions pass through their JSON form, as on a real wire.
class FakeRoom final : public Core::IGameRoom
{
public:
    static constexpr const char* LocalId = "local";

    /// The member who plays a remote seat.
    static std::string MemberAt(int seat) { return "member " + std::to_string(seat); }

    /// Queues an action from that member, numbered as its `UID` says.
    void Deliver(const Core::ActionPtr& action, const std::string& senderId);
    /// When the leader leaves, this machine takes over.
    void Leave(const std::string& memberId);
    /// Something is waiting, this machine's own echoes too: it logs its actions from them.
    bool HasNews() const;

    /// As the real room does while this machine is away from it, it knows no leader then.
    bool IsLocalLeader() const override { return !Away && LeaderId == LocalId; }
    std::string Leader() const override { return Away ? std::string() : LeaderId; }
    bool IsPlayerLocal(const std::string& memberId) const override { return memberId == LocalId; }
    bool HasPlayer(const std::string& memberId) const override { return Players.contains(memberId); }
    bool KnowsMembers() const override { return !Away; }
    int MaxPlayers() const override { return Seats; }
    int GetMaximumSaveVersion() const override { return SaveVersion; }
    bool IsOpen() const override { return TakesSpectators; }
    void SendAction(const Core::ActionPtr& action) override;
    void SendChat(std::shared_ptr<Core::IGameChat> chat) override
    {
        if (ChatsLost > 0)
        {
            --ChatsLost;
            return;
        }
        ChatMessages.push_back({chat, LocalId, IsLocalLeader()});
        ChatReceived.Raise(ChatMessages.back());
    }
    void BlockSpectators() override { TakesSpectators = false; }
    void LeaveRoom() override { Players.erase(LocalId); }

    std::set<std::string> Players{LocalId};
    std::string LeaderId = LocalId;
    int Seats = Core::SeatCount;
    int SaveVersion = 30;
    bool TakesSpectators = true;
    /// This machine has lost its connection and not yet rejoined.
    bool Away = false;
    /// So many chat items that this machine sends next go down with a connection that it has not yet seen end.
    int ChatsLost = 0;
    /// Every action that this machine has sent.
    std::vector<Core::ActionPtr> Sent;
    /// Runs once, as the next action that this machine sends reaches the room, before its echo is queued.
    std::function<void()> BeforeNextEcho;
};
}
