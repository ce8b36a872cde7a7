/*
 * Derives the acting seat afresh at each call from the phase, the finished hunters and the view's
 * selection, so a result should not be kept across a wait.
 */
#include "controller/flow/turn_order.h"

#include "controller/game_controller.h"
#include "state/game_state.h"

namespace Crovask::Core
{
int GetNextPlayerIdx(const GameState& state, const GameController& controller)
{
    if (state.Turn.IsMorvanePhase())
        return MorvaneSeat;

    const int selected = controller.SelectedPlayerIdx;
    const auto canActHere = [&](int seat) {
        return !state.PlayerFinishedActions(seat) && controller.IsLocalPlayer(seat);
    };
    // Tested ahead of Dawn and Dusk, so it overrides their rule. When no local hunter can act, it
    // falls through to plain seat order, where seats of other machines count too.
    if (state.IsSpeedyTelegraph())
    {
        if (selected != NoSeat && selected != MorvaneSeat && canActHere(selected))
            return selected;
        for (const Player& hunter : state.Hunters())
        {
            if (canActHere(hunter.Seat))
                return hunter.Seat;
        }
    }
    else if (state.Turn.IsDawnPhase() || state.Turn.IsDuskPhase())
    {
        return selected != NoSeat ? selected : 0;
    }

    for (const Player& hunter : state.Hunters())
    {
        if (!state.PlayerFinishedActions(hunter))
            return hunter.Seat;
    }
    return selected != NoSeat ? selected : HunterCount - 1;
}

Player& GetNextPlayer(GameState& state, const GameController& controller)
{
    return state.PlayerAt(GetNextPlayerIdx(state, controller));
}
}
