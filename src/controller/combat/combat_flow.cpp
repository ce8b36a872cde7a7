/*
 * Takes a combat from the moment its players are gathered to the moment the board closes. The
 * steps are coroutines run strictly in turn, and they talk to each other through the shared combat
 * state: a step that calls the fight off or takes somebody out shows there, and later steps look
 * again. Preparation may stop everything before the board opens; after that, rounds run until one
 * reports the end. The save version decides which preparation steps run and when, so moving a step
 * changes how games of some versions play out.
 */
#include "controller/combat/combat_flow.h"

#include "actions/cards/hand_limits.h"
#include "actions/morvane/morvane_move_action.h"
#include "actions/replies/combat_replies.h"
#include "ai/ai_delegate.h"
#include "controller/combat/combat_round.h"
#include "controller/combat/status_effects.h"
#include "controller/flow/card_windows.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/ui_delegate.h"
#include "controller/view_events.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core
{
namespace
{
// Two players are not enough by themselves: with two hunters left and Morvane's player gone, the
// size is 2 and the answer is still false. `Prepare` asks this for a vampire's combat as well, so
// Morvane's player has to be listed there too.
bool IsStillOn(const GameState& state)
{
    const CombatState& combat = state.CombatState;
    return combat.PlayersInCombat.size() > 1 && combat.Involves(state.MorvanePlayer()) && !combat.CombatCancelled;
}

// Asks only when Morvane himself fights, the combat is still on and fog lies on his location. Up
// to version 10 `Prepare` runs this a second time, after the card windows.
Task<> DoPreCombatFogCheck(GameState& state, GameController& controller)
{
    const CVKNode& location = state.MorvanePlayer().RequireLocation();
    if (state.CombatState.HasVampireInCombat() || !IsStillOn(state) ||
        !location.HasBlockerOfType(state.BlockingManager.NodeBlockers(), TokenType::Fog))
    {
        co_return;
    }
    // The decision's result is not read here. Callers learn of it from `CombatCancelled`.
    co_await controller.Decide<CancelCombatAction>(
        MorvaneSeat, {.human = [](IUIDelegate& view) { return view.MorvaneChooseFogSkipCombat(); },
                      .computer = [&] { return AI::AIDelegate::MorvaneChooseFogSkipCombat(state, controller); },
                      .showsWaiting = false});
}

/// What may spare Morvane himself a fight. False when it has.
Task<bool> MorvaneStandsToFight(GameState& state, GameController& controller)
{
    co_await DoPreCombatFogCheck(state, controller);
    if (state.CombatState.CombatCancelled)
        co_return false;
    co_await state.MorvanePlayer().MorvaneHand().HandleFaceupCardsIfConditionsMet(EventPlayTriggers::PreCombat, state,
                                                                                  controller);
    // Older games go on without looking at who is left; the check at the end of `Prepare` still
    // applies to them.
    if (controller.SaveVersion() < 23)
        co_return true;
    // The faceup cards may have defeated somebody. The board has not opened yet, so pruning the
    // list is enough. With Morvane and one hunter, a defeated hunter leaves a list of 1 and the
    // combat is off.
    std::erase_if(state.CombatState.PlayersInCombat, std::mem_fn(&Player::IsDefeated));
    co_return IsStillOn(state);
}

// Morvane is held to the event limit only, hunters to the item limit too.
Task<> EnforceHandLimits(Player& player, GameState& state, GameController& controller)
{
    // Unlike elsewhere, cards that are on their way out of the hand count here.
    const auto held = static_cast<int>(player.Hand().EventCards.size());
    // Holding 5 against a limit of 3 gives 2 to discard; holding 2 gives -1 and nothing is asked.
    if (const int excess = held - player.CharacterSheetData().MaxEventCardHand; excess > 0)
        co_await DiscardExcessEventCards(player, excess, state, controller);
    if (player.IsHunter())
        co_await EnforceItemHandLimit(player, state, controller);
}

/// Everything before the board opens. False when the combat is called off.
Task<bool> Prepare(GameState& state, GameController& controller)
{
    CombatState& combat = state.CombatState;
    if (!combat.HasVampireInCombat() && !co_await MorvaneStandsToFight(state, controller))
        co_return false;

    // The test looks at the live list through a reference, so a player who drops out while a
    // window is open is no longer admitted.
    const CardWindow combatantsOnly{.admits = [&](const Player& player) { return combat.Involves(player); }};
    co_await CheckPlayableCards(EventPlayTriggers::PreCombat, state, controller, combatantsOnly);
    co_await CheckPlayableCards(ItemPlayTriggers::PreCombat, state, controller, combatantsOnly);
    co_await controller.Pipeline().HandOverIfDue();

    // Version 18 and later enforce the limits, version 10 and earlier repeat the fog check, and a
    // version 14 game does neither.
    if (controller.SaveVersion() >= 18)
        co_await ForAll(combat.PlayersInCombat,
                        [&](Player* player) { return EnforceHandLimits(*player, state, controller); });
    if (controller.SaveVersion() <= 10)
        co_await DoPreCombatFogCheck(state, controller);
    co_return IsStillOn(state);
}

// Opens the board. The first round is announced here, which is why `FightRounds` announces only
// from the second on.
Task<> Enter(GameState& state, GameController& controller)
{
    CombatState& combat = state.CombatState;
    co_await controller.Pipeline().HandOverIfDue();
    combat.InCombat = true;
    CombatEvents::OnCombatRoundCountUpdated(1);
    co_await controller.UIDelegate().EnterCombatState(combat.PlayersInCombat);
    PlayerEvents::OnPlayersEnteredCombat(combat.PlayersInCombat);
    if (combat.HasVampireInCombat())
        HunterEvents::OnVampireEncountered(combat.PlayersInCombat);
    co_await state.TriggerAllyCondition(EventPlayTriggers::CombatStatusEffect, controller);
    co_await state.EventState.TriggerEventCardInPlayEffect(EventPlayTriggers::CombatStatusEffect, state, controller);
    co_await controller.UIDelegate().PresentCombatCards();
    // Comes last because the hands are built from the items the players hold now, after the ally
    // and event effects above have run.
    combat.SetupCombatCards(state, controller.DefaultHunterCombatCards());
}

// Has no limit of its own: only the answer of `RunCombatTurn` ends it. At least one round is
// started, and the display is refreshed after the last one too.
Task<> FightRounds(GameState& state, GameController& controller)
{
    bool ended = false;
    for (int round = 1; !ended; ++round)
    {
        co_await controller.Pipeline().HandOverIfDue();
        co_await controller.PauseOrExitIfRequired();
        if (round > 1)
            CombatEvents::OnCombatRoundCountUpdated(round);
        CombatEvents::OnCombatRoundStart();
        ended = co_await RunCombatTurn(state, controller);
        co_await controller.UIDelegate().UpdateInfluenceIfRequired(true);
        co_await controller.UIDelegate().RefreshCombatLoop(state.CombatState.PlayersInCombat);
    }
}

// Closes the board but does not clear the combat state, because `RunCombat` still needs the escape
// card and the list of players. Those who left earlier lost their effects in
// `RemoveCharactersFromCombat`.
Task<> Leave(GameState& state, GameController& controller)
{
    CombatState& combat = state.CombatState;
    co_await ForAll(combat.PlayersInCombat, [&](Player* player) {
        player->IsMesmerized = false;
        return RemoveAllCharacterStatusEffects(*player, state, controller);
    });
    co_await RemoveAllHunterGlobalStatusEffects(state, controller);
    co_await controller.UIDelegate().ExitCombatState(combat.PlayersInCombat);
    combat.FinishCombat(state);
}

/// Whether he can move by road at all, and to some place within a bat's reach where no hunter stands.
bool CanEscapeAsBat(const GameState& state)
{
    const Player& morvane = state.MorvanePlayer();
    if (!state.CanPlayerMoveByRoad(morvane, true))
        return false;
    // His blockers are applied before the questions about reach and single nodes, so that those
    // are asked with them in place.
    state.BlockingManager.ApplyBlockersForPlayer(morvane);
    const NodeList inReach = state.Pathfinding.GetTraversableGoalNodes(
        morvane.Location, GameConfig::ESCAPE_AS_BAT_MOVEMENT, ConnectionType::Road);
    // His own location does not count as an escape. If nothing is in reach the answer is false.
    return std::ranges::any_of(inReach, [&](const CVKNode* node) {
        return node != morvane.Location && morvane.PathFinder.CanMoveToNode(node) &&
               !state.AreAnyHuntersAtLocation(node->MetaData);
    });
}

// A coroutine of its own, so that the dialog waits until the view has switched to Morvane's seat.
Task<> AskToEscape(IUIDelegate& view, bool canMove)
{
    co_await view.SwitchToPlayer(MorvaneSeat, true, false, true);
    co_await view.EscapeAsBatChoiceDialog(canMove);
}

Task<> EscapeAsBat(MorvaneCombatCardRef card, GameState& state, GameController& controller)
{
    const bool canMove = CanEscapeAsBat(state);
    const auto decision = co_await controller.Decide<EscapeAsBatChoiceAction>(
        MorvaneSeat,
        {.human = [&](IUIDelegate& view) { return AskToEscape(view, canMove); },
         .computer = [&] { return AI::AIDelegate::MorvaneChooseEscapeAsBat(canMove, state, controller); }});
    // The question is put even when he cannot move; a yes then has no effect.
    if (!decision->Choice || !canMove)
        co_return;

    // In versions 13 to 17 the place of the fight stayed on the trail.
    if (const int version = controller.SaveVersion(); version < 13 || version > 17)
        state.RemoveSpacesFromTrail(version, {1});
    // Follows the removal above, so that the pathfinder works from the shortened trail before he
    // picks a destination.
    state.ForceUpdateMorvanePathfinderTrail();
    card.GetCard(state).Reveal();
    controller.UIDelegate().UpdateTrail();

    // Must stay the reach that `CanEscapeAsBat` searched with, or an escape could be granted
    // without a destination to offer.
    constexpr int reach = GameConfig::ESCAPE_AS_BAT_MOVEMENT;
    co_await controller.Decide<MorvaneMoveByRoad>(
        MorvaneSeat, {.human =
                          [&](IUIDelegate& view) {
                              return view.CardMorvaneMovement(reach, ConnectionType::Road, true, card, false, true);
                          },
                      .computer =
                          [&] {
                              return AI::AIDelegate::ChooseMorvaneMoveLocation(ConnectionType::Road, reach, true, card,
                                                                               false, state, controller);
                          }});
}

void RemoveAnyDefeatedHuntersFromPlay(GameState& state)
{
    // Goes through all hunters of the game, since defeated ones have been taken off the combat's
    // list during the rounds.
    for (Player& hunter : state.Hunters())
    {
        if (!hunter.IsDefeated())
            continue;
        hunter.RemoveFromBoard();
        MorvaneEvents::OnMorvaneKilledPlayer(state.MorvanePlayer(), hunter);
    }
}
}

Task<> RunCombat(GameState& state, GameController& controller)
{
    co_await controller.PauseOrExitIfRequired();
    CombatState& combat = state.CombatState;
    if (combat.PlayersInCombat.size() < 2)
        co_return;
    if (!co_await Prepare(state, controller))
    {
        combat.Clear();
        co_return;
    }

    co_await Enter(state, controller);
    co_await FightRounds(state, controller);
    co_await Leave(state, controller);
    // A finished game keeps its combat state: neither the escape, the clearing nor the removal of
    // hunters follows.
    if (controller.EndGameCriteriaMet())
        co_return;
    if (combat.EscapeAsBatResolvedCard)
        co_await EscapeAsBat(*combat.EscapeAsBatResolvedCard, state, controller);

    // Chosen before `Clear`, which empties the list. Morvane stands in when nobody is left on it.
    // The reference is to the player, not to the list's entry, so it outlives the clearing.
    const Player& witness = combat.PlayersInCombat.empty() ? state.MorvanePlayer() : *combat.PlayersInCombat.front();
    combat.Clear();
    RemoveAnyDefeatedHuntersFromPlay(state);
    controller.UIDelegate().UpdateAllPlayersAtLocation(witness.RequireLocation());
}
}
