#pragma once

#include "controller/null_ui_delegate.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Tests
{
/// The live view of a `Scenario`. Its prompts return at once, and the scenario then gives the scripted answer.
/// Derive from it to see what a prompt offers.
class ScriptedView : public Core::NullUIDelegate
{
public:
    using NullUIDelegate::RunOkDialog;

    Task<> RunOkDialog(std::string titleKey, std::string descriptionKey, std::string paramName,
                       std::vector<std::string> paramKeys) override;
    /// Script a `MorvanePlaceLocationOnWolfFormAction` for it.
    Task<const Core::CVKNode*> MorvaneChooseWolfFormLocation(int maxMoves) override;
    Task<> CancelTradeDialog(int traderIdx, int tradeeIdx) override;
    Task<> MountRoutine(Core::GameState& state, Core::GameController& controller) override;
    void StartWaitingForRemotePlayer(int idx) override { WaitingFor = idx; }
    void StopWaitingForRemotePlayer(int idx) override;

    bool ShowedNotice(std::string_view descriptionKey) const;

    /// The description keys of the plain notices shown so far.
    std::vector<std::string> Notices;
    /// The remote seat whose waiting notice is open.
    int WaitingFor = Core::NoSeat;
    /// The answers that no question has taken yet.
    std::deque<Core::ActionPtr> Script;
    /// A prompt is open that takes its answer from the script itself.
    bool ReadsScript = false;

private:
    Core::GameController* _controller = nullptr;
};
}
