// What each player has done in this phase, and what is still open to them.

#include "state/game_state.h"

#include "actions/encounters/search_actions.h"
#include "actions/movement/move_action.h"
#include "actions/trade/trade_action.h"
#include "actions/turn/supply_action.h"
#include "actions/turn/turn_actions.h"
#include "controller/question.h"

namespace Crovask::Core
{
namespace
{
constexpr int FirstVersionWhereDefeatEndsBothActions = 28;

bool IsOutAndAbout(const Player& hunter)
{
    return !hunter.InHospital && !hunter.IsAtSea();
}

// OnLand comes first, since the location is dereferenced next.
bool IsInACity(const Player& hunter)
{
    return hunter.OnLand() && !hunter.Location->Data().IsCastleMorvane();
}

// Compares addresses, so both must be the game's own players and not copies.
bool CanLendAHand(const Player& other, const Player& hunter)
{
    return &other != &hunter && !other.IsDefeated() && !other.InHospital;
}

bool StandTogether(const Player& one, const Player& other)
{
    return one.PathFinder.GetNode() == other.PathFinder.GetNode();
}

bool StandsOnLand(const Player& player)
{
    const CVKNode* node = player.PathFinder.GetNode();
    return node && node->IsLand();
}

/// Morvane is stopped by his own trail too.
bool HasOpenWay(const Player& player, ConnectionTypes types, const GameState& state)
{
    const CVKNode* node = player.PathFinder.GetNode();
    if (!node)
        return false;

    // Must run before the ways are read, so that their Blocked marks are those of this player and
    // not of whoever was asked about last.
    state.BlockingManager.ApplyBlockersForPlayer(player);
    return std::ranges::any_of(state.Pathfinding.GetAdjacentNodes(*node), [&](const AdjacencyInfo& way) {
        return !way.Blocked && types.Contains(way.ConnectionType) &&
               player.PathFinder.CanMoveToNode(&state.RequireNode(way.ConnectedNodeID));
    });
}

template <class TRef, class Triggers>
bool AnyUsable(const std::vector<TRef>& cards, Triggers triggers, const Player& player, const GameState& state,
               const GameController& controller)
{
    return std::ranges::any_of(cards, [&](TRef card) { return card.IsUsable(player, state, controller, triggers); });
}
}

// The count of recorded actions is what PlayerFinishedActions goes by, so a pass that is to use up
// both actions is recorded twice.
void GameState::RecordPlayerAction(const IGameAction& action, int saveVersion)
{
    // Read before the action is added, or it would never be zero. Under Renewed Vigor an opening
    // pass takes the count from 0 to 2; a pass after another action takes it from 1 to 2 by the
    // ordinary Add.
    const bool isFirst = CurrentPhasePlayedActions.Count(PlayerAt(action.PlayerIdx).Seat) == 0;
    CurrentPhasePlayedActions.Add(action);
    if (!isFirst || !IsRenewedVigor())
        return;

    // Whoever passes with the first of two actions gives up the second.
    if (IsA<PassAction>(action) ||
        (IsA<DefeatedPassAction>(action) && saveVersion >= FirstVersionWhereDefeatEndsBothActions))
        CurrentPhasePlayedActions.Add(action);
}

bool GameState::PlayerFinishedActions(const Player& player) const
{
    // Asked after every action for every hunter, so the cards in play are looked through only when they decide it.
    const int played = CurrentPhasePlayedActions.Count(player.Seat);
    // No action leaves the player unfinished, and two or more finish him whatever is in play; only
    // exactly one needs the question below.
    if (played != 1)
        return played > 1;
    // A player at sea gets one action even under Renewed Vigor.
    const bool allowedTwo = IsRenewedVigor() && !player.IsAtSea();
    return !allowedTwo;
}

bool GameState::AllHuntersFinishedActions() const
{
    return std::ranges::all_of(Hunters(), [this](const Player& hunter) { return PlayerFinishedActions(hunter); });
}

// ignorePhaseCheck waives an earlier move in this phase and the time tests for road and sea. Rail
// is not given it, so trains still need the Day phase.
bool GameState::CanPlayerMove(const Player& player, bool ignorePhaseCheck) const
{
    if (!ignorePhaseCheck && CurrentPhasePlayedActions.Includes<MoveAction>(player.Seat))
        return false;
    return CanPlayerMoveByRoad(player, ignorePhaseCheck) || CanPlayerMoveByRail(player) ||
           CanPlayerMoveBySea(player, ignorePhaseCheck);
}

bool GameState::CanPlayerMoveByRoad(const Player& player, bool ignorePhaseCheck) const
{
    const bool isTime =
        player.IsMorvane() ? Turn.IsMorvanePhase() : Turn.IsDayPhase() || (Turn.IsNightPhase() && IsLongNight());
    return (ignorePhaseCheck || isTime) && StandsOnLand(player) && HasOpenWay(player, {ConnectionType::Road}, *this);
}

bool GameState::CanPlayerMoveByRail(const Player& player) const
{
    // Morvane is ruled out before HunterHand is asked for.
    if (player.IsMorvane() || player.HunterHand().RailTickets.empty() || !Turn.IsDayPhase() || !StandsOnLand(player))
        return false;

    // One yellow ticket is enough: yellow numbers 0, 0, 2 give RailYellow, while 0, 0 give
    // RailWhite.
    const bool holdsYellow = std::ranges::any_of(
        player.HunterHand().RailTickets, [this](RailTicketRef ticket) { return ticket.Data(*this).YellowNumber > 0; });
    const ConnectionType best = holdsYellow ? ConnectionType::RailYellow : ConnectionType::RailWhite;
    return HasOpenWay(player, ConnectionTypes::TravelledBy(best), *this);
}

// Unlike the road, this needs no land underfoot, so it serves a ship on open water as well as a
// traveller in port.
bool GameState::CanPlayerMoveBySea(const Player& player, bool ignorePhaseCheck) const
{
    const bool isTime = player.IsMorvane() ? Turn.IsMorvanePhase() : Turn.IsDayPhase();
    return (ignorePhaseCheck || isTime) && HasOpenWay(player, {ConnectionType::Sea}, *this);
}

// A hunter at sea cannot pass at Dawn or Dusk, as no part of the last test holds then.
bool GameState::CanPlayerPass(const Player& player) const
{
    if (player.IsMorvane() || !player.PathFinder.GetNode())
        return false;

    // A patient leaves or takes supplies, unless he can do neither.
    if (player.InHospital)
        return !CanPlayerMove(player) && !CanHunterSupply(player);

    // By day a ship must sail on, unless every lane is closed to it.
    return StandsOnLand(player) || Turn.IsNightPhase() || (Turn.IsDayPhase() && !CanPlayerMoveBySea(player));
}

// No phase is tested here or in the supply, rest and search checks, so the caller has to know that
// the time is right.
bool GameState::CanHunterReserveRailTicket(const Player& hunter) const
{
    return !hunter.InHospital && IsInACity(hunter) &&
           !CurrentPhasePlayedActions.Includes<ReserveRailTicketAction>(hunter.Seat);
}

// Open to a patient, unlike the rail ticket; CanPlayerPass relies on that when it decides whether
// a patient may pass.
bool GameState::CanHunterSupply(const Player& hunter) const
{
    return !IsDevilishPower() && IsInACity(hunter) && !CurrentPhasePlayedActions.Includes<SupplyAction>(hunter.Seat);
}

bool GameState::CanHunterRest(const Player& hunter) const
{
    return IsOutAndAbout(hunter) && hunter.Health() < hunter.StartingHealth();
}

// OnLand must precede the uses of Location. The encounter may also lie on a Hide placed after this
// location, as TryGetHideSpace finds it.
bool GameState::CanHunterSearch(const Player& hunter) const
{
    return !hunter.IsDefeated() && !hunter.InHospital && hunter.OnLand() &&
           LocationIsOnTrailAndHasEncounter(hunter.Location->MetaData) &&
           !hunter.Location->HasBlockerOfType(BlockingManager.NodeBlockers(), TokenType::Fog) &&
           !CurrentPhasePlayedActions.Includes<SearchAction>(hunter.Seat);
}

bool GameState::CanHunterTradeWith(const Player& hunter, const Player& other) const
{
    // Not symmetrical: only the first hunter's CanTradeGlobally counts. The land test on the other
    // also keeps two players without a node from passing as standing together.
    return CanLendAHand(other, hunter) && StandsOnLand(other) &&
           (hunter.HunterCharacterSheetData().CanTradeGlobally || StandTogether(hunter, other));
}

bool GameState::CanHunterTrade(const Player& hunter) const
{
    return hunter.IsHunter() && IsOutAndAbout(hunter) &&
           !CurrentPhasePlayedActions.Includes<TradeAction>(hunter.Seat) &&
           std::ranges::any_of(Hunters(), [&](const Player& other) { return CanHunterTradeWith(hunter, other); });
}

bool GameState::CanHunterUseSpecialAbility(const Player& hunter) const
{
    // CanTradeGlobally does not help here: the other must stand on the same node.
    const auto isCompany = [&](const Player& other) {
        return CanLendAHand(other, hunter) && StandTogether(hunter, other);
    };
    return hunter.IsHunter() && IsOutAndAbout(hunter) && hunter.HunterCharacterSheetData().HasSpecialAbility &&
           std::ranges::any_of(Hunters(), isCompany);
}

bool GameState::CanHunterUseSpecialAction(const Player& hunter, const GameController& controller) const
{
    // An invocation or psychic bond already made in this phase rules out everything below, the
    // special ability included. Day and Night events then count only in their own phase.
    if (!IsOutAndAbout(hunter) || CurrentPhasePlayedActions.Includes<InvokeAction>(hunter.Seat) ||
        CurrentPhasePlayedActions.Includes<PsychicBond>(hunter.Seat))
        return false;

    const auto holdsEventFor = [&](EventPlayTriggers trigger) {
        return AnyUsable(hunter.Hand().EventCards, trigger, hunter, *this, controller);
    };
    return CanHunterUseSpecialAbility(hunter) || holdsEventFor(EventPlayTriggers::AsAction) ||
           (Turn.IsDayPhase() && holdsEventFor(EventPlayTriggers::Day)) ||
           (Turn.IsNightPhase() && holdsEventFor(EventPlayTriggers::Night)) ||
           AnyUsable(hunter.Hand().ItemCards, ItemPlayTriggers::AsAction, hunter, *this, controller);
}

bool GameState::CanMorvaneUseCards(const GameController& controller) const
{
    const Player& morvane = MorvanePlayer();
    if (AnyUsable(morvane.Hand().EventCards, EventPlayTriggers::Morvane, morvane, *this, controller))
        return true;
    // Finished actions close off the power cards, but not the events above.
    return !PlayerFinishedActions(morvane) && std::ranges::any_of(LocationCards.PowerCards(), [&](PowerCardRef card) {
        return card.IsUsable(morvane, *this);
    });
}

// Usable event cards are not considered, so CanMorvaneUseCards can be true while he is cornered.
bool GameState::IsMorvaneCornered() const
{
    const Player& morvane = MorvanePlayer();
    return !PlayerFinishedActions(morvane) && !CanPlayerMove(morvane) &&
           std::ranges::none_of(LocationCards.PowerCards(),
                                [&](PowerCardRef card) { return card.IsUsable(morvane, *this); });
}
}
