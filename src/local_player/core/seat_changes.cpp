/*
 * Mounts the widgets on a game, brings the screen to where that game stands, and forwards later
 * changes of seat to `HotSeat`. `MountRoutine` sets the order: widgets, a game in progress, the
 * `Mounted` event, the device, then a combat that is still on. The screen is turned to a seat
 * before the event, and the device is handed over after it. Later switches follow the turn order,
 * unless a confirmation, a pick on the map or the setup phase stands in the way.
 */
#include "local_player/core/seat_changes.h"

#include "cards/card_events.h"
#include "controller/flow/turn_order.h"
#include "controller/morvane_markers.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/hand/card_ui.h"
#include "game_screen/hud/game_hud.h"
#include "game_screen/map/map_view.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/hot_seat.h"
#include "local_player/movement/map_picks.h"
#include "state/events/hunter_events.h"

namespace Crovask::Gameplay
{
Task<> SeatChanges::MountRoutine(GameState& state, GameController& controller)
{
    // A replay that is watched mounts once more when it turns into live play.
    if (!Context().IsMounted())
        MountWidgets(state, controller);

    if (!state.IsSetupPhase())
        co_await ShowGameInProgress();
    // Raised before the hand-over, whose notice may wait for a person: whoever uncovers the view
    // on this event must not be kept waiting by a notice beneath the cover.
    Mounted.Raise();
    if (!state.IsSetupPhase())
    {
        co_await Seat().PassControlToPlayer(SeatToResumeWith());
        // The pass above leaves the device where it was if the seat is not a local human's, so
        // there may still be no holder.
        Seat().EnsureHolder();
        // Comes after the holder is settled, since what the hand may show depends on him.
        co_await Seat().UpdateHUD();
    }
    // A combat lasts until the bat has landed, but its board closes when Morvane leaves it.
    if (state.CombatState.InCombat && state.CombatState.Involves(state.MorvanePlayer()))
        co_await ResumeCombat();
    SetIsResolvingCards(state.IsResolvingCards());
}

void SeatChanges::MountWidgets(GameState& state, GameController& controller)
{
    // Must come first: the context's `State` and `Controller` throw until this is done.
    Context().Mount(controller);
    // The scene keeps to the lifetime of `_lookingAround`, whose address it is given; that member
    // is declared first and so is destroyed last.
    _sceneGame.emplace(state, controller, &_lookingAround.emplace(Context(), *this));
    Context().Map.Mount(state, controller);
    Context().Hand.Init(state);
    // A callback and not a value, since the answer changes whenever the device changes hands.
    Dialogs().Init(state, [this](int seat) { return Seat().CanPlayerSeeCurrentViewedPlayerHand(seat); });
    for (Player& hunter : state.Hunters())
        HunterEvents::OnRequestHunterStateUIUpdate(hunter);
    // Started through `Run`, so that the animation counts as an activity and `Stop` can unwind it.
    _whileMounted += GameState::OnInfluenceChanged.Subscribe(
        [this](int) { Context().Run([this] { return UpdateInfluenceIfRequired(true); }); });
    // Nothing else lifts the block that a mount in the middle of a card puts on the seals.
    _whileMounted += CardEvents::ResolvingCards.Subscribe([this](bool isResolving) {
        if (!isResolving)
            SetIsResolvingCards(false);
    });
}

// Many prompts count on an earlier step to have brought the device, and a replay has passed that step unseen.
int SeatChanges::SeatToResumeWith() const
{
    // An open question goes before all else, since the rules cannot go on without its answer; the
    // turn order is the last resort.
    if (const int asked = Context().AskedSeat(); asked != NoSeat)
        return asked;
    // He chooses his card last, and so holds the device while it resolves.
    if (State().CombatState.MorvaneChosenCombatCard && Controller().IsLocalHuman(MorvaneSeat))
        return MorvaneSeat;
    return GetNextPlayerIdx(State(), Controller());
}

Task<> SeatChanges::ShowGameInProgress()
{
    for (const Player& player : State().Players)
    {
        if (player.Location)
            UpdateAllPlayersAtLocation(*player.Location);
    }
    Controller().Markers().InitialiseMorvaneLocationMarkers();
    UpdateTrail();

    // Nothing is animated or handed over yet. `UpdatePhase(false)` leaves the seat alone, and the
    // switch made here turns the screen without passing the device.
    std::array steps{UpdateDayOfWeek(), UpdatePhase(false), UpdateInfluenceIfRequired(false),
                     Seat().SwitchToPlayer(GetNextPlayerIdx(State(), Controller()), false)};
    for (Task<>& step : steps)
        co_await step;
}

Task<> SeatChanges::ResumeCombat()
{
    // A reference, so `EngagedHunter` below is read as it stands once the cards have been
    // presented.
    const CombatState& combat = State().CombatState;
    co_await EnterCombatState(combat.PlayersInCombat);
    co_await PresentCombatCards();
    if (combat.EngagedHunter)
        co_await EndHunterSelection(combat.PlayersInCombat, combat.EngagedHunter);
}

Task<> SeatChanges::SetupSetupPhase(int playerIdx)
{
    // Without free placement a hunter's seat is only shown, and the device stays where it is;
    // Morvane's seat gets the device either way.
    return Seat().SwitchToPlayer(playerIdx, State().Config.AdvancedRules.FreePlacement || playerIdx == MorvaneSeat);
}

Task<> SeatChanges::PassControlToPlayer(int idx, int idToPassTo)
{
    return Seat().PassControlToPlayer(idx, idToPassTo);
}

Task<> SeatChanges::SwitchToPlayer(int idx, bool passControl, bool, bool)
{
    return Seat().SwitchToPlayer(idx, passControl);
}

Task<> SeatChanges::GoToNextPlayer()
{
    co_await Controller().PauseOrExitIfRequired();
    // Tested after the pause, as the viewed seat and its remaining actions may have changed during
    // it.
    if (State().PlayerFinishedActions(Seat().PlayerIdx()) && CanChangePlayer())
        co_await ReturnControlToTurnPlayer(true);
}

bool SeatChanges::CanChangePlayer() const
{
    // A switch at such a moment would take the screen from a person who is still confirming,
    // picking or setting up.
    return !Context().Confirm().WaitingOnActionConfirm() && !Picks().IsPicking() && !State().IsSetupPhase();
}

Task<> SeatChanges::ReturnControlToTurnPlayer(bool)
{
    return Seat().SwitchToPlayer(GetNextPlayerIdx(State(), Controller()), true);
}

void SeatChanges::SetIsResolvingCards(bool value)
{
    Hud().seals()->SetIsResolvingCards(value);
}

void SeatChanges::StartWaitingForRemotePlayer(int idx)
{
    Dialogs().NetWait().StartWaitingFor(idx, State().PlayerAt(idx));
}

void SeatChanges::StopWaitingForRemotePlayer(int idx)
{
    Dialogs().NetWait().StopWaitingFor(idx);
}
}
