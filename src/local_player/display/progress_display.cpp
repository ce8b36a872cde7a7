/*
 * Brings the clock, influence, trail, hands and ending on the screen into line with the game
 * state. Steps that take time are awaited in turn, so a phase is shown before the seat changes,
 * and a combat board is refreshed before the influence track. What is shown of a hand, and whether
 * lairs can be cleared, depends on who holds the device.
 */
#include "local_player/display/progress_display.h"

#include "dialogs/game_dialogs.h"
#include "dialogs/hand/card_ui.h"
#include "game_screen/hud/game_hud.h"
#include "local_player/core/hot_seat.h"
#include "local_player/movement/map_picks.h"
#include "local_player/prompts/card_notices.h"
#include "runtime/scope_exit.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"

namespace Crovask::Gameplay
{
namespace
{
constexpr Seconds VictoryPause{3};
constexpr Seconds PauseBetweenReveals{0.5};
}

Task<> ProgressDisplay::UpdatePhase(bool switchPlayer)
{
    CharacterSealsUI& seals = *Hud().seals();
    seals.SetIsUpdatingPhase(true);
    // Lifts the flag on a failure or an unwinding too; otherwise the seals would go on as if the
    // phase were still changing.
    const ScopeExit updated([&] { seals.SetIsUpdatingPhase(false); });

    // Copied, so that the visuals, the switch and both events speak of the same phase even if the
    // state moves on during an await.
    const TimePhase phase = State().Turn.Phase;
    co_await Hud().stateVisuals()->ChangePhase(phase);
    if (switchPlayer)
    {
        // Phases other than Morvane's start with seat 0. The listeners below are told after the
        // switch, when the screen and the device have settled.
        co_await Seat().SwitchToPlayer(phase == TimePhase::Morvane ? MorvaneSeat : 0, true);
        UIEvents::OnPhaseUpdatedAnimationComplete(phase);
        co_await UIEvents::OnPhaseShown(phase);
    }
    UIEvents::OnRequestSealHighlightUpdate();
}

Task<> ProgressDisplay::UpdateDayOfWeek()
{
    return Hud().stateVisuals()->ChangeDay();
}

Task<> ProgressDisplay::UpdateInfluenceIfRequired(bool animated)
{
    InfluenceTrackerUI& track = *Hud().influenceTracker();
    // Lets callers ask freely: if the track already shows the current value, neither the board nor
    // the track is touched.
    if (!track.UpdateRequired(State().Influence))
        co_return;
    co_await CombatUpdateInfluenceIfRequired();
    co_await track.UpdateInfluenceUI(State().Influence, animated);
}

Task<> ProgressDisplay::CombatUpdateInfluenceIfRequired()
{
    // Without a subscriber nobody would send the reply, and the wait below would never end.
    if (!State().CombatState.InCombat || !UIEvents::CombatInfluenceUpdateRequest.HasSubscribers())
        co_return;
    CompletionSource<> refreshed;
    // Subscribed before the request goes out, since a listener may reply within that very call and
    // the reply would be lost.
    const Subscription reply = UIEvents::CombatInfluenceUpdateComplete.Subscribe([&] { refreshed.Complete(); });
    UIEvents::OnCombatInfluenceUpdateRequest(State().CombatState.PlayersInCombat);
    co_await refreshed.Wait();
}

void ProgressDisplay::UpdateTrail()
{
    Hud().trail()->UpdateTrail();
}

Task<> ProgressDisplay::UpdateHideout(HideoutPtr hideout)
{
    co_await Hud().trail()->UpdateHideout(*hideout);
}

void ProgressDisplay::UpdateEncounterCardsOnHideout(HideoutPtr hideout)
{
    Hud().trail()->UpdateEncounterCards(*hideout);
}

void ProgressDisplay::ShowLairDialog()
{
    // Clearing is offered when Morvane's seat holds the device in his own phase and nothing else
    // is going on; in other cases the lairs are merely shown. While the choice runs, `IsBusy`
    // holds, so a second press does not start another.
    const bool morvaneHolds = Seat().PassedToPlayerIdx() == MorvaneSeat;
    // Clearing lairs logs an action, which must not land where an answer is awaited.
    if (morvaneHolds && State().Turn.IsMorvanePhase() && Context().AwaitsTurnAction() && !Context().IsBusy())
        Context().Run([this] { return MorvaneChooseClearLairs(0); });
    else
        Dialogs().Lairs().ShowDialog("advanced_rules_lairs", State(), !morvaneHolds);
}

Task<> ProgressDisplay::PostHandChange(Player& player)
{
    // The hands of a trade that waits on the other machine change only once its answer is in.
    Dialogs().EndTradeWaiting(player.Seat);
    // Visibility is worked out anew for the player whose hand changed, who need not be the one on
    // view.
    Context().Hand.UpdateCurrentCards(player, player.Seat, Seat().CanPlayerSeeCurrentViewedPlayerHand(player.Seat));
    FollowHand(Context(), player);
    return Task<>::Completed();
}

Task<> ProgressDisplay::DoMorvaneVictory()
{
    co_await MorvaneEvents::OnRequestReveal();
    PlayerEvents::RefocusPlayer(State().MorvanePlayer());
    co_await Delay(VictoryPause);
    // Goes over a copy, since a change to the trail during an await would invalidate iterators
    // into it.
    for (const HideoutPtr& hideout : std::vector(State().LocationTrail))
    {
        co_await hideout->RevealLocationCard(Controller());
        co_await Delay(PauseBetweenReveals);
    }
    co_await Delay(VictoryPause);
    co_await Dialogs().GameEnd().ShowDialog(false, "ui_game_end_morvane", "ui_morvane_victory_desc");
}

Task<> ProgressDisplay::DoHunterVictory()
{
    return Dialogs().GameEnd().ShowDialog(true, "ui_game_end_hunter", "ui_hunter_victory_desc");
}
}
