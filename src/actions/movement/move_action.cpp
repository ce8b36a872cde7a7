/*
 * Carries a piece from one node to another and settles what the move sets off. Execute finds the
 * path first, walks it, opens the card windows, updates whether Morvane is revealed, and then
 * tries an ambush at the destination. Recording and turn passing come after that, and only for
 * moves with RecordAction set. Several branches test the save version, because an older save must
 * replay with the order and effects it was recorded with.
 */
#include "actions/movement/move_action.h"

#include "actions/cards/card_draws.h"
#include "actions/encounters/encounter_actions.h"
#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/turn_end.h"
#include "ai/ai_delegate.h"
#include "cards/card_events.h"
#include "controller/flow/card_windows.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/enum.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

#include <algorithm>
#include <fmt/format.h>

namespace Crovask::Core::GameActions
{
namespace
{
/// A piece that has only been walked somewhere for its player's confirmation finds nobody there.
bool ShouldMorvaneBeRevealed(const GameState& state)
{
    // With no location, or at sea, Morvane stays hidden whatever the trail shows.
    const CVKNode* node = state.MorvanePlayer().Location;
    if (!node || node->IsOcean())
        return false;

    // The member itself is the predicate, so entries without location data are skipped. Just the
    // first entry that has some is tested: a revealed card further along the trail does not reveal
    // him.
    const auto newestPlace = std::ranges::find_if(state.LocationTrail, &Hideout::LocationData);
    if (newestPlace != state.LocationTrail.end() && (*newestPlace)->IsLocationCardRevealed())
        return true;
    return std::ranges::any_of(state.Hunters(), [&](const Player& hunter) { return hunter.Location == node; });
}

// A sea node at either end never counts as a crossing, so a voyage between regions that stops at
// sea crosses no border on either leg.
bool CrossesRegionBorder(const CVKNode& from, const CVKNode& to, const GameState& state)
{
    return !from.IsOcean() && !to.IsOcean() && state.Pathfinding.GetRegionOf(from) != state.Pathfinding.GetRegionOf(to);
}

Task<> OpenWindowAbout(Player& mover, EventPlayTriggers trigger, int returnViewTo, GameState& state,
                       GameController& controller)
{
    // The mover is the target only while the window is open; clearing afterwards keeps him from
    // being the target of later cards.
    state.EventState.AddEventEffectTargetPlayer(mover);
    co_await CheckPlayableCards(trigger, state, controller, {.returnViewTo = returnViewTo});
    state.EventState.ClearEventEffectTargetPlayers();
}

// A null action or a cancelled play does not count. The cast is made after the type test has
// passed.
bool IsEncounterPlay(const ActionPtr& action)
{
    return action && IsAnyOf<InvokeEncounterCardAction, InvokeEncounterCardsAction>(*action) &&
           !static_cast<const InvokeAction&>(*action).IsCancel();
}
}

MoveAction::MoveAction(int playerIdx, int fromLocationId, int toLocationId, ConnectionType typeOfConnection,
                       bool recordAction)
    : IGameAction(playerIdx),
      FromLocationId(fromLocationId),
      ToLocationId(toLocationId),
      TypeOfConnection(typeOfConnection),
      RecordAction(recordAction)
{}

Task<> MoveAction::Execute(GameState& state, GameController& controller)
{
    Player& mover = state.PlayerAt(PlayerIdx);
    // The path is found before the piece moves and kept, since the trail and the statistics need
    // it at the end.
    const Path path = GetPath(state);
    co_await Walk(mover, path, state, controller);
    co_await OpenTravelWindows(mover, state, controller);

    mover.PathFinder.SetTrail(path.Nodes);
    co_await UpdateMorvaneRevealedStateIfRequired(state);
    controller.UIDelegate().UpdateAllPlayersAtLocation(mover.RequireLocation());
    // The place he left is refreshed too, so that the pieces still there are laid out without him.
    controller.UIDelegate().UpdateAllPlayersAtLocation(state.RequireNode(FromLocationId));

    const bool isEncountering = co_await Arrive(mover, state, controller);
    if (TypeOfConnection == ConnectionType::Road && state.IsLongNight() && state.Turn.IsNightPhase())
        co_await DrawForLongNight(mover, state, controller);

    // Up to version 29 the victim is marked here, after the fact. Saved hashes include the mark.
    state.EncounterState.HunterBeingAmbushed = controller.SaveVersion() <= 29 && isEncountering ? &mover : nullptr;
    // From version 30 the ambush has already run inside Arrive, so the assignment above clears the
    // mark that TryRunEncounter set. It comes before this call, which records the action.
    co_await RecordAndComplete(state, controller, mover, isEncountering);
    RecordMovementStats(mover, path, state);
}

Path MoveAction::GetPath(int playerIdx, int fromId, int toId, ConnectionType type, const GameState& state)
{
    // The blockers are applied for this seat right before the query, because the path search works
    // on whatever was applied last.
    state.BlockingManager.ApplyBlockersForPlayer(state.PlayerAt(playerIdx));
    return state.Pathfinding.GetShortestPath(&state.RequireNode(fromId), &state.RequireNode(toId), type);
}

int MoveAction::GetPathConnections(int playerIdx, int fromId, int toId, ConnectionType type, const GameState& state)
{
    state.BlockingManager.ApplyBlockersForPlayer(state.PlayerAt(playerIdx));
    return state.Pathfinding.GetShortestPathConnections(&state.RequireNode(fromId), &state.RequireNode(toId), type);
}

Path MoveAction::GetPath(const GameState& state) const
{
    return GetPath(PlayerIdx, FromLocationId, ToLocationId, TypeOfConnection, state);
}

int MoveAction::GetPathConnections(const GameState& state) const
{
    return GetPathConnections(PlayerIdx, FromLocationId, ToLocationId, TypeOfConnection, state);
}

Task<> MoveAction::Walk(Player& player, const Path& path, GameState& state, GameController& controller) const
{
    // An empty path skips the animation, yet the player is still put on the destination.
    if (!path.IsEmpty())
        co_await controller.UIDelegate().MovePlayer(PlayerIdx, path, TypeOfConnection);
    player.SetNode(&state.RequireNode(ToLocationId));
}

Task<> MoveAction::OpenTravelWindows(Player& mover, GameState& state, GameController& controller) const
{
    // Moves made by a card or by another player's power open no travel windows.
    if (!RecordAction)
        co_return;
    if (TypeOfConnection == ConnectionType::Road)
        co_await OpenWindowAbout(mover, EventPlayTriggers::PostHunterRoad, PlayerIdx, state, controller);
    // The border test uses the ids of this move, so a card played in the road window that carried
    // him further does not change the result.
    if (mover.IsHunter() &&
        CrossesRegionBorder(state.RequireNode(FromLocationId), state.RequireNode(ToLocationId), state))
        co_await OpenWindowAbout(mover, EventPlayTriggers::PostHunterRegionCross, NoSeat, state, controller);
}

Task<bool> MoveAction::Arrive(Player& mover, GameState& state, GameController& controller) const
{
    // A card played on the way has moved him on, and that move has dealt with the place he came to.
    if (mover.RequireLocation().ID != ToLocationId)
        co_return IsEncounterPlay(controller.GetNextUnprocessedAction());
    co_return mover.OnLand() && co_await TryRunEncounter(mover, state, controller);
}

Task<bool> MoveAction::TryRunEncounter(Player& hunter, GameState& state, GameController& controller)
{
    const HideoutPtr hideout = state.TryGetHideout(hunter.RequireLocation().MetaData);
    if (!hideout)
        co_return false;
    // The card is uncovered before the encounter check, so arriving at a hideout without
    // encounters reveals it as well.
    co_await hideout->RevealLocationCard(controller);

    // There may be no hide space. When there is one, its encounter card alone is enough for
    // Morvane to be asked.
    const HideoutPtr hideSpace = state.TryGetHideSpace(hideout);
    if (!hideout->HasEncounterCard() && !(hideSpace && hideSpace->HasEncounterCard()))
        co_return false;

    const auto ambush = co_await controller.Ask<InvokeEncounterCardsAction>(
        MorvaneSeat,
        {.human = [&](IUIDelegate& view) { return view.RunMorvaneChooseAmbushDialog(hideout, hideSpace); },
         .computer =
             [&] { return AI::AIDelegate::ChooseToAmbush(hunter.Seat, *hideout, hideSpace.get(), state, controller); },
         .isOffered = [](const InvokeEncounterCardsAction& answer) { return !answer.MatureEffect; }});
    // Only a hunter played by a person on this machine is told that no ambush came.
    if (ambush->IsCancel() && controller.IsLocalHuman(hunter))
        co_await controller.UIDelegate().RunOkDialog(hideout->LocationCardRef.GetNameKey(state), "ui_no_ambush");
    // The victim is marked before the answer runs, so the ambush can find him. Version 30 marks
    // and runs here; version 29 runs here but is marked later by Execute; version 28 does neither
    // here.
    if (!ambush->IsCancel() && controller.SaveVersion() > 29)
        state.EncounterState.HunterBeingAmbushed = &hunter;

    // Up to version 28 the ambush waits in the log until the move is over.
    if (controller.SaveVersion() > 28)
        co_await controller.RunAnswer(ambush);
    // True means that Morvane chose to ambush. Up to version 28 the ambush itself has not run yet
    // at this point.
    co_return !ambush->IsCancel();
}

Task<> MoveAction::DrawForLongNight(Player& mover, GameState& state, GameController& controller) const
{
    // From version 28 on, a hunter beset by bats draws nothing.
    if (controller.SaveVersion() >= 28 && mover.IsImpairedByBats())
        co_return;

    // Refilling comes before the draw. The deck may still yield no card, and then nothing happens.
    RefillIfRequired(state.EventCards, state.Random, "MoveAction", "event cards");
    const std::optional<EventCardRef> card = state.EventCards.Deck.TakeFromBottom();
    if (!card)
        co_return;
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Event);

    // The hunter does not keep a hunter card: it goes to the front of the discards. Any other card
    // goes to Morvane, by direct receipt before version 19 and through his draw action from 19 on.
    if (card->Data(state).IsHunterCard())
    {
        state.EventCards.DiscardToFront(*card);
        card->GetCard(state).PendingRemoval = false;
        co_await controller.UIDelegate().RunDiscardHiddenEventCardDialog(PlayerIdx, *card);
    }
    else if (controller.SaveVersion() < 19)
    {
        co_await ReceiveEventCard(state.MorvanePlayer(), *card, controller);
    }
    else
    {
        co_await MorvaneDrawEventCard(*card, state, controller);
    }
}

Task<> MoveAction::UpdateMorvaneRevealedStateIfRequired(GameState& state)
{
    return ShouldMorvaneBeRevealed(state) ? MorvaneEvents::OnRequestReveal() : MorvaneEvents::OnRequestHide();
}

Task<> MoveAction::RecordAndComplete(GameState& state, GameController& controller, Player& player,
                                     bool isEncountering) const
{
    // An unrecorded move stops here, so whoever ran it must see to the log and the end of the
    // turn.
    if (!RecordAction)
        co_return;
    state.RecordPlayerAction(*this, controller.SaveVersion());
    co_await controller.UIDelegate().MoveActionComplete(PlayerIdx, state.IsRenewedVigor() && player.IsDelayed());

    // With an ambush at version 29 the turn is not passed here; at version 30 the same ambush no
    // longer holds it back.
    const bool encounterEndsTheTurn = isEncountering && controller.SaveVersion() < 30;
    if (player.IsHunter() && !encounterEndsTheTurn)
        co_await PassTurnIfFinished(PlayerIdx, state, controller);
}

void MoveAction::RecordMovementStats(Player& player, const Path& path, const GameState& state)
{
    float kilometres = 0;
    // Starting at 1 pairs each node with the one before it: three nodes give two legs, and an
    // empty or one-node path gives zero.
    for (std::size_t step = 1; step < path.Nodes.size(); ++step)
        kilometres += state.Pathfinding.GetRealDistanceBetweenNodes(*path.Nodes[step - 1], *path.Nodes[step]);
    // The count is one less than the connections and never negative: three connections report 2,
    // while one or none reports 0.
    PlayerEvents::OnPlayerMoveConfirmed(player, std::max(0, path.Connections() - 1));
    PlayerEvents::OnPlayerDistanceTravelled(player, kilometres);
}

void MoveAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    state.RequireNode(FromLocationId);
    RequirePlace(ToLocationId, state);
    RequireConnectionType(TypeOfConnection);
}

void MoveAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("FromLocationId", FromLocationId);
    archive.Member("ToLocationId", ToLocationId);
    archive.Member("TypeOfConnection", TypeOfConnection);
    archive.Member("RecordAction", RecordAction);
}

std::string MoveAction::ToString() const
{
    return fmt::format("{}/{}/{}/{}", BaseToString(), FromLocationId, ToLocationId, EnumName(TypeOfConnection));
}

std::string MoveAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}/{}/{}", BaseToString(), state.RequireNode(FromLocationId).Name,
                       state.RequireNode(ToLocationId).Name, EnumName(TypeOfConnection));
}

MoveByRoad::MoveByRoad(int playerIdx, int fromLocation, int toLocation, bool recordAction)
    : MoveAction(playerIdx, fromLocation, toLocation, ConnectionType::Road, recordAction)
{}

// The nodes are reduced to their ids, which are what the action stores and archives.
MoveByRoad::MoveByRoad(int playerIdx, const CVKNode& fromLocation, const CVKNode& toLocation, bool recordAction)
    : MoveByRoad(playerIdx, fromLocation.ID, toLocation.ID, recordAction)
{}

MoveBySea::MoveBySea(int playerIdx, int fromLocation, int toLocation, bool recordAction)
    : MoveAction(playerIdx, fromLocation, toLocation, ConnectionType::Sea, recordAction)
{}

MoveBySea::MoveBySea(int playerIdx, const CVKNode& fromLocation, const CVKNode& toLocation, bool recordAction)
    : MoveBySea(playerIdx, fromLocation.ID, toLocation.ID, recordAction)
{}
}
