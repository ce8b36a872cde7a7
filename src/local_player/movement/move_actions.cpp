/*
 * Turns a confirmed move into an action and enqueues it, after asking Morvane for an encounter
 * where one may be left. The piece already stands on its goal by then, so both kinds of movement
 * end in EnqueueOrPutBack, which returns it if the turn is refused.
 */
#include "local_player/movement/move_actions.h"

#include "actions/morvane/morvane_move_action.h"
#include "actions/movement/move_by.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/player_context.h"
#include "local_player/movement/pieces.h"

namespace Crovask::Gameplay
{
namespace
{
// The goal is tested before the start, so a move from sea to sea takes the first branch. That
// branch ignores recordAction and the attached card: a card's move from a port to the sea passes
// true even when recordAction is false.
ActionPtr MorvaneMove(const ChosenMove& move, std::optional<CardRef> attached, bool recordAction)
{
    const int from = move.Start->ID;
    const int to = move.Goal->ID;
    // Putting to sea always counts as his action, even when a card grants the move.
    if (move.Goal->IsOcean())
        return std::make_shared<MorvaneMoveBySea>(MorvaneSeat, from, to, true);
    if (move.Start->IsOcean())
        return std::make_shared<MorvaneMoveBySea>(MorvaneSeat, from, to, attached, recordAction);
    return std::make_shared<MorvaneMoveByRoad>(MorvaneSeat, from, to, attached, recordAction);
}
}

Task<> EnqueueMovementAction(PlayerContext& context, int idx, ChosenMove move, bool useRailTicket, bool recordAction)
{
    return EnqueueOrPutBack(context,
                            MoveBy(move.Connection, idx, move.Start->ID, move.Goal->ID, useRailTicket, recordAction));
}

Task<> HandleMorvaneMovement(PlayerContext& context, ChosenMove move, std::optional<CardRef> attached,
                             bool recordAction)
{
    // Drops even a card that the caller gave. With an empty hand, the question below yields the
    // Null card, so attached then holds a value.
    if (move.Goal->IsOcean() || context.State().AreAnyHuntersAtLocation(move.Goal->MetaData))
        attached.reset();
    else if (!attached)
        attached = co_await ChooseEncounterToPlace(context);
    co_await EnqueueOrPutBack(context, MorvaneMove(move, attached, recordAction));
}

Task<EncounterCardRef> ChooseEncounterToPlace(PlayerContext& context)
{
    const GameState& state = context.State();
    const CardList hand = CardsOf(state.MorvanePlayer().MorvaneHand().EncounterCards, state);
    if (hand.empty())
        co_return EncounterCardRef();
    const ICard* chosen =
        co_await context.Dialogs.Carousel().ShowCards(hand, "ui_choice_encounter_cards_title", false, true);
    co_return state.EncounterCards.RefTo(chosen->ID);
}

Task<> EnqueueOrPutBack(PlayerContext& context, ActionPtr action)
{
    // The action is passed on without being moved from, as its PlayerIdx is still needed after the
    // wait.
    if (!co_await context.Controller().EnqueueTurn(action))
        PutPieceBack(context.State().PlayerAt(action->PlayerIdx), context.State());
}
}
