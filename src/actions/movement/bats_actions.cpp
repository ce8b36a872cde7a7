/*
 * Lets Morvane steer a hunter's move and then settles the bats. The trigger waits for an answer
 * about its own hunter, and that answer runs the wrapped move in place. If the hunter is impaired
 * by bats once he has moved, the delay and the token's removal are scheduled, and the removal
 * clears the flag before the turn may pass.
 */
#include "actions/movement/bats_actions.h"

#include "actions/movement/move_by_rail.h"
#include "actions/shared/checks.h"
#include "actions/shared/turn_end.h"
#include "actions/turn/delay_actions.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/game_state.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
Task<> BatsMovementTrigger::Execute(GameState& state, GameController& controller)
{
    co_await controller.Ask<MorvaneMoveHunterAction>(
        MorvaneSeat,
        {.human = [&](IUIDelegate& view) { return view.MorvaneChooseHunterBatsMovement(PlayerIdx); },
         .computer = [&] { return AI::AIDelegate::MorvaneChooseHunterBatsMoveLocation(PlayerIdx, state, controller); },
         .isOffered =
             [&](const MorvaneMoveHunterAction& answer) {
                 // An answer without a movement, or one that moves another hunter, does not match
                 // this question.
                 return answer.Movement && answer.Movement->PlayerIdx == PlayerIdx;
             }});
}

void BatsMovementTrigger::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}

MorvaneMoveHunterAction::MorvaneMoveHunterAction(std::shared_ptr<MoveAction> movement)
    : IGameAction(MorvaneSeat), Movement(std::move(movement))
{}

Task<> MorvaneMoveHunterAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(Movement->PlayerIdx);
    co_await controller.UIDelegate().ReturnControlToTurnPlayer(false);
    // The exchange reads and clears the flag in one step, so the dialog runs just for a hunter who
    // was in hospital, and before he walks.
    if (std::exchange(hunter.InHospital, false))
        co_await controller.UIDelegate().RunDehospitalisedDialog(hunter);
    co_await Movement->Execute(state, controller);

    // A hunter free of bats, as when an event card moved him, gets neither entry. The delay goes
    // in ahead of the removal, which ends by trying to pass the turn.
    if (hunter.IsImpairedByBats())
    {
        co_await controller.Schedule(BecomeDelayedAction(hunter.Seat));
        co_await controller.Schedule(RemoveBatsTokenAction(hunter.Seat));
    }
}

void MorvaneMoveHunterAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    // The null test comes first because the type test dereferences the pointer.
    Require(Movement && IsAnyOf<MoveByRoad, MoveByRail, MoveBySea>(*Movement),
            "Morvane can move a hunter only by road, rail or sea");
    state.HunterAt(Movement->PlayerIdx);
    // The wrapped move is executed directly, so its own checks are made here.
    Movement->Validate(state);
}

void MorvaneMoveHunterAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("Movement", Movement);
}

std::string MorvaneMoveHunterAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), Movement ? Movement->ToString() : "");
}

std::string MorvaneMoveHunterAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), Movement ? Movement->ToLongString(state) : "");
}

Task<> RemoveBatsTokenAction::Execute(GameState& state, GameController& controller)
{
    state.HunterAt(PlayerIdx).SetImpairedByBats(false);
    state.RecordPlayerAction(*this, controller.SaveVersion());
    co_await PassTurnIfFinished(PlayerIdx, state, controller);
}

void RemoveBatsTokenAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}
}
