/*
 * Puts decisions about a hunter to Morvane and enqueues what he decides. Where the device is
 * borrowed, the order is fixed: take the loan, show the choice, enqueue the answer, and only then
 * give the device back. The hospital and fog prompts hand him control without such a loan, so they
 * do not return it themselves.
 */
#include "local_player/morvane/prey_prompts.h"

#include "actions/cards/discard_actions.h"
#include "actions/encounters/encounter_actions.h"
#include "actions/movement/bats_actions.h"
#include "actions/movement/hospital_actions.h"
#include "actions/movement/move_by.h"
#include "actions/replies/combat_replies.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "local_player/movement/map_picks.h"
#include "local_player/movement/pieces.h"
#include "local_player/prompts/choosing.h"
#include "local_player/prompts/device_loan.h"

namespace Crovask::Gameplay
{
Task<> PreyPrompts::MorvaneChooseHunterResolveEffects(EncounterCardRef cardToResolve)
{
    PlayerList everybody;
    for (Player& hunter : State().Hunters())
        everybody.push_back(&hunter);
    // The list is copied into the other overload's parameter, so it outlives this function while
    // the task runs.
    return MorvaneChooseHunterResolveEffects(cardToResolve, everybody, /*optional*/ false);
}

Task<> PreyPrompts::MorvaneChooseHunterResolveEffects(EncounterCardRef cardToResolve, PlayerList hunters, bool optional)
{
    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    // The numbers are the fewest and the most he may pick: 0 to 1 if the choice is optional,
    // otherwise exactly 1.
    const Seats struck = co_await PickPlayers(Context(), hunters, {"ui_choice_hunter_title", optional ? 0 : 1, 1});
    // Picking nobody is written as a list holding NoSeat, so the action never gets an empty list.
    co_await Context().Enqueue(ResolveEffectAgainstSpecificHuntersAction(MorvaneSeat, cardToResolve.ID,
                                                                         struck.empty() ? Seats{NoSeat} : struck));
    co_await loan.Return();
}

Task<> PreyPrompts::MorvaneMoveHunter(int targetIdx, ConnectionType connectionType, int maxMovement, bool useRailTicket,
                                      bool recordAction, std::optional<NodeList> allowedNodes)
{
    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    const auto move = co_await Picks().HandleLocationMovement({.PlayerIdx = targetIdx,
                                                               .TypeOfConnection = connectionType,
                                                               .MaxMovement = maxMovement,
                                                               .CardSource = true,
                                                               .AllowedNodes = allowedNodes});
    // The move cannot be declined: a pick that brings back nothing is an error.
    Require(move.has_value(), "Hunter {} has nowhere to be moved", targetIdx);
    // The journey carries the hunter's seat, not Morvane's; the action around it marks the move as
    // forced.
    const auto journey =
        MoveBy(move->Connection, targetIdx, move->Start->ID, move->Goal->ID, useRailTicket, recordAction);
    // If the action is not accepted, the piece goes back to where the state has the hunter.
    if (!co_await Controller().EnqueueAction(MorvaneMoveHunterAction(journey)))
        PutPieceBack(State().PlayerAt(targetIdx), State());
    co_await loan.ReturnToViewedSeat();
}

// One step by road, with no rail ticket, no record of the action and no list of allowed nodes.
Task<> PreyPrompts::MorvaneChooseHunterBatsMovement(int targetIdx)
{
    return MorvaneMoveHunter(targetIdx, ConnectionType::Road, 1, /*useRailTicket*/ false, /*recordAction*/ false, {});
}

Task<> PreyPrompts::MorvaneChooseHunterHospital(NodeList hospitalChoices, Player& player)
{
    // Checked before the switch, so an empty list fails while the device is still where it was.
    Require(!hospitalChoices.empty(), "There is no hospital to choose");
    co_await Seat().SwitchToPlayer(MorvaneSeat, /*passControl*/ true);
    const std::string purpose = Context().Text("select_purpose_morvane_hospital", {Context().PlayerParam(player)});
    const CVKNode* hospital = co_await PickPlace(Context(), MorvaneSeat, purpose, hospitalChoices);
    co_await Context().Enqueue(SelectHunterHospitalAction(MorvaneSeat, hospital->ID));
}

Task<> PreyPrompts::MorvaneDiscardHunterCard(int targetIdx, std::vector<CardRef> choices)
{
    const CardRef card = co_await PickCard(Context(), choices, DiscardTitleKey(1));
    // The flag tells whether the ID belongs to an event or to an item.
    co_await Context().Enqueue(
        MorvaneDiscardHunterCardAction(MorvaneSeat, targetIdx, card.ID, card.Is<EventCardRef>()));
}

Task<> PreyPrompts::MorvaneChooseFogSkipCombat()
{
    co_await Seat().PassControlToPlayer(MorvaneSeat);
    const bool callsItOff = co_await Dialogs().YesNo().ShowDialog("ui_choice_fog_combat");
    // Both answers are enqueued, so letting the combat go on is a decision too.
    co_await Context().Enqueue(CancelCombatAction(MorvaneSeat, callsItOff));
}
}
