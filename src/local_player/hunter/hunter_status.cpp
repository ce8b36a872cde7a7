/*
 * Tells hunters what has befallen them and logs the actions that follow from it. `HasForcedAction`
 * says whether a hunter has no free choice, and `TakeForcedAction` then shows the matching dialog
 * and enqueues the action. The dialog comes first each time, so the game does not move on before
 * the person has answered. The members of `HunterStatus` ask about a delay, or only report.
 */
#include "local_player/hunter/hunter_status.h"

#include "actions/actions.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"

namespace Crovask::Gameplay
{
namespace
{
Task<> LocalHumanIsDefeated(PlayerContext& context, int idx)
{
    co_await context.Dialogs.Ok().ShowOkDialog("defeated", "ui_defeated_you");
    co_await context.Enqueue(DefeatedPassAction(idx));
}

Task<> LocalHumanIsDelayed(PlayerContext& context, int idx)
{
    // Under Renewed Vigor the hunter stays delayed, so a plain pass is logged. The early return
    // keeps the undelaying action below from being logged as well.
    if (context.State().IsRenewedVigor())
    {
        const LocaleParams card{{"{card}", context.Text("card_name_Renewed Vigor")}};
        co_await context.Dialogs.Ok().ShowOkDialog("delayed", "ui_undelayed_cannot", card);
        co_await context.Enqueue(PassAction(idx));
        co_return;
    }
    // Goes through the delegate, as this free function has no `HunterStatus` at hand.
    co_await context.Controller().UIDelegate().RunBecomeUndelayedActionDialog(idx);
    co_await context.Enqueue(BecomeUndelayedAction(idx));
}

Task<> LocalHumanIsImpairedByBats(PlayerContext& context, int idx)
{
    co_await context.Dialogs.Ok().ShowOkDialog("card_name_Bats", "ui_impaired_by_bats");
    co_await context.Enqueue(BatsMovementTrigger(idx));
}
}

bool HasForcedAction(const Player& hunter, const GameState& state)
{
    // Bats force an action only if the hunter can move by road; impaired but with no road to take,
    // he keeps his free choice.
    return hunter.IsDefeated() || hunter.IsDelayed() ||
           (hunter.IsImpairedByBats() && state.CanPlayerMoveByRoad(hunter, true));
}

// Call it only when `HasForcedAction` holds: a hunter who is neither defeated nor delayed is taken
// to be impaired by bats without a further test. The seat number is passed on, not the hunter, so
// no reference to him has to outlast the dialog.
Task<> TakeForcedAction(PlayerContext& context, const Player& hunter)
{
    // Defeat goes first, so a hunter who is both defeated and delayed logs just the defeated pass.
    if (hunter.IsDefeated())
        return LocalHumanIsDefeated(context, hunter.Seat);
    return hunter.IsDelayed() ? LocalHumanIsDelayed(context, hunter.Seat)
                              : LocalHumanIsImpairedByBats(context, hunter.Seat);
}

Task<> HunterStatus::HunterChooseDelay(int idx, bool forCombat)
{
    const std::string question =
        fmt::format("{}: {}", Context().NameOf(State().PlayerAt(idx)),
                    Context().Text(forCombat ? "ui_choice_become_delayed_combat" : "ui_choice_become_delayed"));
    // A refusal is an answer too and is logged as `NoSeat`: for seat 2, yes gives 2 and no gives
    // `NoSeat`.
    const int delayed = co_await Dialogs().YesNo().ShowDialogPrelocalised(question) ? idx : NoSeat;
    if (forCombat)
        co_await Context().Enqueue(BecomeDelayedJoinCombatAction(delayed));
    else
        co_await Context().Enqueue(BecomeDelayedAction(delayed));
}

Task<> HunterStatus::RunBecomeDelayedDialog(int idx)
{
    // Being a local human is not enough to be addressed as "you", since someone else at this
    // machine may hold the device; then the text names the character.
    const bool isHolder = Controller().IsLocalHuman(idx) && Seat().PassedToPlayerIdx() == idx;
    return Dialogs().Ok().ShowOkDialog("delayed", isHolder ? "ui_delayed_you" : "ui_delayed_they",
                                       LocaleParams{Context().PlayerParam(idx)});
}

Task<> HunterStatus::RunBecomeUndelayedActionDialog(int)
{
    const LocaleParams phase{{"{phase}", Context().Text(Turn::PhaseNameKey(State().Turn.Phase))}};
    return Dialogs().Ok().ShowOkDialog("delayed", "ui_undelayed_you", phase);
}

Task<> HunterStatus::RunPsychicBondResult(const RegionData& region, bool morvaneThere)
{
    // fmt writes a bool as a word, so the key ends in "true" or "false", as in
    // "psychic_bond_result_true".
    return Dialogs().Ok().ShowOkDialog("ui_actions_psychic_bond", fmt::format("psychic_bond_result_{}", morvaneThere),
                                       LocaleParams{{"{region}", region.GetLocalisedName(Context().Texts)}});
}
}
