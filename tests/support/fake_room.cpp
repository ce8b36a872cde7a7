/*
 * Queues sent and delivered actions alike in one message list, where the game finds them, and
 * hands the lead to this machine when the leader leaves.
 */
#include "support/fake_room.h"

#include "runtime/json_text.h"
#include "state/game_action.h"

namespace Crovask::Tests
{
void FakeRoom::Deliver(const Core::ActionPtr& action, const std::string& senderId)
{
    Messages.push_back({ReadJson<Core::ActionPtr>(WriteJson(action)), senderId, senderId == LeaderId});
}

void FakeRoom::Leave(const std::string& memberId)
{
    Players.erase(memberId);
    // The lead passes on before `PlayerLeft` is raised, so listeners already see the new leader.
    if (LeaderId == memberId)
        LeaderId = LocalId;
    PlayerLeft.Raise(memberId);
}

bool FakeRoom::HasNews() const
{
    return !Messages.empty();
}

void FakeRoom::SendAction(const Core::ActionPtr& action)
{
    Sent.push_back(action);
    // The hook is emptied before it runs, so an action sent from inside it does not run it again.
    if (const std::function<void()> before = std::exchange(BeforeNextEcho, nullptr))
        before();
    Deliver(action, LocalId);
}
}
