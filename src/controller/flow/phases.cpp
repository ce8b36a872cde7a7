/*
 * Runs the phases of a round. Dawn and dusk share one sequence of event effects, a card window,
 * combat and token removal; day and night share a wait for the hunters' actions, and Morvane has a
 * wait of his own. The waits take actions from the controller and use their idle callback to let
 * computer seats act. A phase that runs to its end closes with `Turn::EndPhase`, but dawn, dusk
 * and Morvane's phase return before that if the game is over.
 */
#include "controller/flow/phases.h"

#include "actions/morvane/morvane_phase_actions.h"
#include "ai/ai_delegate.h"
#include "controller/combat/combat_flow.h"
#include "controller/flow/card_windows.h"
#include "controller/flow/token_removal.h"
#include "controller/flow/turn_order.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/remote/remote_play.h"
#include "state/game_state.h"
#include "state/log_markers.h"

namespace Crovask::Core
{
namespace
{
Task<> FightAtMorvanesLocation(GameState& state, GameController& controller)
{
    // A reference to the combat's own list, which is only appended to below and so must be empty
    // on entry. It fills in the order of `state.Players`, and that order goes into the hash.
    std::vector<Player*>& combatants = state.CombatState.PlayersInCombat;
    for (Player& player : state.Players)
    {
        // Morvane is tested against his own location, so he joins the list along with the hunters
        // who share it.
        if (!player.InHospital && !player.IsDefeated() && player.OnLand() &&
            player.Location == state.MorvanePlayer().Location)
        {
            combatants.push_back(&player);
        }
    }
    // Called even when no hunter was found, so `RunCombat` has to cope with a list that holds no
    // opponent.
    co_await RunCombat(state, controller);
    // Emptied so that the next dawn or dusk does not list the same players twice.
    combatants.clear();
}

Task<> RunTwilight(TimePhase phase, EventPlayTriggers trigger, GameState& state, GameController& controller)
{
    co_await state.EventState.TriggerEventCardInPlayEffect(trigger, state, controller);
    co_await CheckPlayableCards(trigger, state, controller);
    co_await controller.Pipeline().HandOverIfDue();
    co_await FightAtMorvanesLocation(state, controller);
    // The combat may have decided the game; the tokens are then left alone and the phase stays
    // open.
    if (controller.EndGameCriteriaMet())
        co_return;
    co_await CheckTokensToRemove(state, controller);
    Turn::EndPhase(phase);
}

/// The marker is looked for on every idle pass, so that a new leader writes the one that his predecessor left without.
Task<> PromptHunters(TimePhase phase, GameState& state, GameController& controller)
{
    // When all hunters are done, a controller without marker authority does nothing and waits for
    // the marker to arrive. While some are not, only a computer seat hosted here is prompted; a
    // human's action arrives without it.
    if (state.AllHuntersFinishedActions())
    {
        if (controller.Seating().HasPhaseMarkerAuthority())
            co_await controller.EnqueueAction(PhaseConcludedMarker());
    }
    else if (controller.IsLocalAI(GetNextPlayerIdx(state, controller)) &&
             !(controller.Remote() && controller.Remote()->AwaitsConfirmation()))
    {
        // A computer seat hosted here, whose last turn waits for the leader to order it, asks nothing more until then.
        co_await (phase == TimePhase::Day ? AI::AIDelegate::HunterChooseDayActions(state, controller)
                                          : AI::AIDelegate::HunterChooseNightActions(state, controller));
    }
}

Task<> RunHuntersPhase(TimePhase phase, EventPlayTriggers endTrigger, GameState& state, GameController& controller)
{
    // The class is told first: it rules out nearly every action, and asking whether each hunter is done costs more.
    co_await controller.Road().WaitForAction({.whenIdle = [&] { return PromptHunters(phase, state, controller); },
                                              .endsWith =
                                                  [&](const IGameAction& action) {
                                                      // A marker alone is not enough: one that comes while
                                                      // a hunter still has actions left does not end the
                                                      // phase.
                                                      return IsA<PhaseConcludedMarker>(action) &&
                                                             state.AllHuntersFinishedActions();
                                                  }});
    co_await state.EventState.TriggerEventCardInPlayEffect(endTrigger, state, controller);
    Turn::EndPhase(phase);
}

// For a human or remote Morvane the idle callback finishes at once, and the wait goes on until his
// actions arrive.
Task<> DoMorvaneActions(GameState& state, GameController& controller)
{
    return controller.IsLocalAI(MorvaneSeat) ? AI::AIDelegate::ChooseMorvaneActions(state, controller)
                                             : Task<>::Completed();
}
}

// Visits every hunter, one after the other; the called method decides whether he has to move.
Task<> MoveAnyDefeatedHuntersToHospital(GameState& state)
{
    for (Player& hunter : state.Hunters())
        co_await hunter.MoveToNearestHospitalIfRequired();
}

Task<> RunDawnPhase(GameState& state, GameController& controller)
{
    return RunTwilight(TimePhase::Dawn, EventPlayTriggers::Dawn, state, controller);
}

Task<> RunDuskPhase(GameState& state, GameController& controller)
{
    return RunTwilight(TimePhase::Dusk, EventPlayTriggers::Dusk, state, controller);
}

Task<> RunDayPhase(GameState& state, GameController& controller)
{
    return RunHuntersPhase(TimePhase::Day, EventPlayTriggers::DayEnd, state, controller);
}

Task<> RunNightPhase(GameState& state, GameController& controller)
{
    return RunHuntersPhase(TimePhase::Night, EventPlayTriggers::NightEnd, state, controller);
}

Task<> RunMorvanePhase(GameState& state, GameController& controller)
{
    co_await state.TriggerAllyCondition(EventPlayTriggers::MorvaneStart, controller);
    // Passing ends this wait without a further condition, unlike the hunters' marker.
    co_await controller.Road().WaitForAction(
        {.whenIdle = [&] { return DoMorvaneActions(state, controller); }, .endsWith = IsA<MorvanePassPhaseAction>});
    // A game decided during his actions opens no `MorvaneEnd` window.
    if (controller.EndGameCriteriaMet())
        co_return;
    co_await CheckPlayableCards(EventPlayTriggers::MorvaneEnd, state, controller);
    Turn::EndPhase(TimePhase::Morvane);
}
}
