/*
 * Picks the one line that fits the moment, and the seat it is about. StatusOfTurn words the turn
 * of the viewed seat, while StatusOfGame tests the states of the game in a fixed order and the
 * first that fits wins. Both only read the context.
 */
#include "local_player/bars/turn_status.h"

#include "controller/flow/turn_order.h"
#include "local_player/core/hot_seat.h"
#include "local_player/core/player_context.h"

namespace Crovask::Gameplay
{
namespace
{
TurnStatus About(int seat, const std::string& key, const PlayerContext& context)
{
    return {seat, context.Text(key, {context.PlayerParam(seat)})};
}
}

TurnStatus StatusOfTurn(const PlayerContext& context, bool choosesWayToTravel)
{
    const int seat = context.Seat().PlayerIdx();
    const GameState& state = context.State();
    // Tested ahead of the way to travel, which therefore has no effect on Morvane's line.
    if (seat == MorvaneSeat)
        return About(seat, state.PlayerFinishedActions(seat) ? "turn_morvane_finish" : "turn_morvane_move", context);
    if (choosesWayToTravel)
        return About(seat, "turn_choose_travel", context);
    return About(seat, state.Turn.IsDayPhase() ? "turn_choose_day_action" : "turn_choose_night_action", context);
}

TurnStatus StatusOfGame(const PlayerContext& context)
{
    const GameState& state = context.State();
    const GameController& controller = context.Controller();
    // Comes first, because a game that is over or lost still has a phase, which the tests below
    // could match.
    if (controller.EndGameCriteriaMet() || context.IsRoomLost())
        return {NoSeat, context.Text("turn_game_over")};
    if (state.IsSetupPhase())
        return About(context.Seat().GetNextPlayers().front()->Seat, "turn_placing", context);

    // That the computer is being asked would give away that it holds a card.
    if (const int asked = context.AskedSeat(); asked != NoSeat)
        return About(asked, "turn_deciding", context);

    if (state.Turn.IsDawnPhase() || state.Turn.IsDuskPhase())
        return {NoSeat, context.Text(state.Turn.IsDawnPhase() ? "turn_dawn" : "turn_dusk")};
    const int next = GetNextPlayerIdx(state, controller);
    // A Morvane who is not a person at this machine gets a wording of his own.
    return About(next, next == MorvaneSeat && !controller.IsLocalHuman(next) ? "turn_morvane_unseen" : "turn_of",
                 context);
}
}
