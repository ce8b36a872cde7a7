/*
 * Answers the game's prompts without a player: notices are recorded and complete at once, and the
 * wolf-form prompt takes its answer from the script. MountRoutine must run before that prompt or
 * the trade dialog, since both go through the controller it stores.
 */
#include "support/scripted_view.h"

#include "actions/morvane/power_card_actions.h"
#include "actions/trade/trade_negotiation_actions.h"
#include "controller/game_controller.h"
#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Tests
{
using namespace Core;

Task<> ScriptedView::MountRoutine(GameState&, GameController& controller)
{
    _controller = &controller;
    return Task<>::Completed();
}

Task<> ScriptedView::RunOkDialog(std::string, std::string descriptionKey, std::string, std::vector<std::string>)
{
    Notices.push_back(std::move(descriptionKey));
    return Task<>::Completed();
}

Task<const CVKNode*> ScriptedView::MorvaneChooseWolfFormLocation(int)
{
    // The flag stays up while the prompt waits for an answer, and the scope exit lowers it even
    // when the check below throws. An answer of the wrong type is then still at the front of the
    // script.
    ReadsScript = true;
    const ScopeExit done([this] { ReadsScript = false; });
    co_await WaitUntil([this] { return !Script.empty(); });
    const auto answer = std::dynamic_pointer_cast<MorvanePlaceLocationOnWolfFormAction>(Script.front());
    Require(answer != nullptr, "Morvane is asked where the wolf runs, but the script says {}",
            Script.front()->ToString());
    Script.pop_front();
    co_return &_controller->State().RequireNode(answer->NodeID);
}

Task<> ScriptedView::CancelTradeDialog(int, int)
{
    co_await _controller->EnqueueAction(TradeConcludedMarker());
}

void ScriptedView::StopWaitingForRemotePlayer(int idx)
{
    // A stop for another seat leaves the open notice alone.
    if (WaitingFor == idx)
        WaitingFor = NoSeat;
}

bool ScriptedView::ShowedNotice(std::string_view descriptionKey) const
{
    return Contains(Notices, descriptionKey);
}
}
