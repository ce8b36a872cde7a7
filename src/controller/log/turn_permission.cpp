#include "controller/log/turn_permission.h"

#include "actions/actions.h"
#include "controller/by_class.h"
#include "controller/flow/revealed_cards.h"
#include "controller/flow/turn_order.h"
#include "runtime/enum.h"
#include "state/game_state.h"
#include "state/log_markers.h"

#include <algorithm>
#include <utility>

namespace Crovask::Core
{
using namespace GameActions;

namespace
{
constexpr std::string_view Allowed;

std::string_view Unless(bool allowed, std::string_view refusal)
{
    return allowed ? Allowed : refusal;
}

/// The way a move travels, as the travel bar offers it.
bool MayTravelBy(ConnectionType type, const Player& player, const GameState& state)
{
    switch (type)
    {
    case ConnectionType::Road: return state.CanPlayerMoveByRoad(player);
    case ConnectionType::RailWhite:
    case ConnectionType::RailYellow: return state.CanPlayerMoveByRail(player);
    case ConnectionType::Sea: return state.CanPlayerMoveBySea(player);
    }
    return false;
}

/// This machine's screen walks a piece to its destination for the player to confirm the move there, after the rule
/// tests have offered it: asked again now, they would judge the way on from the destination.
bool IsWalkedAheadForConfirmation(const MoveAction& move, const Player& player)
{
    const CVKNode* piece = player.PathFinder.GetNode();
    return piece && player.Location && piece != player.Location && piece->ID == move.ToLocationId &&
           player.Location->ID == move.FromLocationId;
}

/// Whether the move ends where the player's own allowance takes him from where he stands, as the travel bar's map
/// offers it: by road or by sea as many steps as his piece goes, by rail as far as a ticket that he holds goes on the
/// move's colour of line, and never onto a place that his piece may not enter.
bool IsWithinReach(const MoveAction& move, const Player& player, const GameState& state)
{
    if (!player.Location || player.Location->ID != move.FromLocationId ||
        !player.PathFinder.CanMoveToNode(&state.RequireNode(move.ToLocationId)))
        return false;
    const int steps = MoveAction::GetPathConnections(move.PlayerIdx, move.FromLocationId, move.ToLocationId,
                                                     move.TypeOfConnection, state) -
                      1;
    if (steps < 1)
        return false;
    const bool byRail =
        move.TypeOfConnection == ConnectionType::RailWhite || move.TypeOfConnection == ConnectionType::RailYellow;
    if (!byRail)
        return steps <= player.PathFinder.MaxMoves();
    // A journey by rail spends the first ticket that covers it, and a turn's journey cannot go without one.
    const auto* journey = dynamic_cast<const MoveByRail*>(&move);
    if (!journey || !journey->UseRailTicket || !player.IsHunter())
        return false;
    return std::ranges::any_of(player.HunterHand().RailTickets, [&](RailTicketRef ticket) {
        const RailTicketData& data = ticket.Data(state);
        return (move.TypeOfConnection == ConnectionType::RailWhite ? data.WhiteNumber : data.YellowNumber) >= steps;
    });
}

std::string_view MoveRefusal(const MoveAction& move, const Player& player, const GameState& state)
{
    // A move that a card or another player's power makes is asked for, never taken as a turn.
    if (!move.RecordAction)
        return "a move that is no turn of its own";
    // What `CanPlayerMove` asks: one move a phase, by a way that is open. Only the move's own way is asked here.
    if (state.CurrentPhasePlayedActions.Includes<MoveAction>(player.Seat))
        return "no move is open to the player in this phase";
    if (!IsWalkedAheadForConfirmation(move, player) && !MayTravelBy(move.TypeOfConnection, player, state))
        return "the player may not travel that way now";
    return Unless(IsWithinReach(move, player, state), "the place is out of the player's reach");
}

/// The triggers with which a seat may play a card as its turn, and so have it resolved: a hunter as an action or as a
/// card of the time of day, Morvane in his phase. The screen names the one that the card's costs give, which need not
/// be the one that the card is usable with now, or any at all.
template <class Triggers>
bool IsPlayedAsTurn(Triggers played, Triggers turnTriggers)
{
    return HasFlags(turnTriggers, played);
}

EventPlayTriggers TurnTriggers(const Player& player)
{
    return player.IsMorvane() ? EventPlayTriggers::Morvane
                              : EventPlayTriggers::AsAction | EventPlayTriggers::Day | EventPlayTriggers::Night;
}

/// As the screen lists a hunter's card: usable as an action, or as a card of the time of day.
bool IsUsableAsTurn(EventCardRef card, const Player& player, const GameState& state, const GameController& controller)
{
    const auto usableWith = [&](EventPlayTriggers trigger) {
        return card.IsUsable(player, state, controller, trigger);
    };
    if (player.IsMorvane())
        return usableWith(EventPlayTriggers::Morvane);
    return usableWith(EventPlayTriggers::AsAction) || (state.Turn.IsDayPhase() && usableWith(EventPlayTriggers::Day)) ||
           (state.Turn.IsNightPhase() && usableWith(EventPlayTriggers::Night));
}

/// What a turn action is, as far as its permission goes. Each class is sorted once: the sorting takes a cast to each
/// of a dozen kinds, and every turn of a replay is judged.
enum class TurnKind
{
    System,
    PhaseEnd,
    PowerCard,
    DefeatedPass,
    Undelay,
    Bats,
    FromHospital,
    Move,
    EventCard,
    EventCards,
    ItemCard,
    ItemCards,
    OtherCardPlay,
    MorvanePass,
    Penalty,
    ClearLairs,
    Pass,
    Supply,
    Rest,
    Search,
    Ticket,
    Bond,
    Trade,
    ShownCards,
    Other,
};

/// The first kind that the action is of, in this order: a power card is also one of Morvane's moves, and leaving a
/// hospital one of the hunters'.
TurnKind SortTurn(const IGameAction& action)
{
    // Entries of the system.
    if (IsAnyOf<TradeConcludedMarker, TutorialOverMarker, DebugEditAction>(action))
        return TurnKind::System;
    const std::pair<bool (*)(const IGameAction&), TurnKind> kinds[] = {
        {IsA<PhaseConcludedMarker>, TurnKind::PhaseEnd},
        {IsA<MorvaneUsePowerCardAction>, TurnKind::PowerCard},
        {IsA<DefeatedPassAction>, TurnKind::DefeatedPass},
        {IsA<BecomeUndelayedAction>, TurnKind::Undelay},
        {IsA<BatsMovementTrigger>, TurnKind::Bats},
        {IsA<MoveFromHospitalAction>, TurnKind::FromHospital},
        {IsA<MoveAction>, TurnKind::Move},
        {IsA<InvokeEventCardAction>, TurnKind::EventCard},
        {IsA<InvokeEventCardsAction>, TurnKind::EventCards},
        {IsA<InvokeItemCardAction>, TurnKind::ItemCard},
        {IsA<InvokeItemCardsAction>, TurnKind::ItemCards},
        {IsA<InvokeAction>, TurnKind::OtherCardPlay},
        {IsA<MorvanePassPhaseAction>, TurnKind::MorvanePass},
        {IsA<MorvaneTakePenalty>, TurnKind::Penalty},
        {IsA<ClearLairsAction>, TurnKind::ClearLairs},
        {IsA<PassAction>, TurnKind::Pass},
        {IsA<SupplyAction>, TurnKind::Supply},
        {IsA<RestAction>, TurnKind::Rest},
        {IsA<SearchAction>, TurnKind::Search},
        {IsA<ReserveRailTicketAction>, TurnKind::Ticket},
        {IsA<PsychicBond>, TurnKind::Bond},
        {IsA<TradeRequestAction>, TurnKind::Trade},
        {IsA<SetHunterRevealedCardsAction>, TurnKind::ShownCards},
    };
    for (const auto& [is, kind] : kinds)
        if (is(action))
            return kind;
    return TurnKind::Other;
}

bool IsCardPlay(TurnKind kind)
{
    return kind >= TurnKind::EventCard && kind <= TurnKind::OtherCardPlay;
}

/// A card played unasked. A single card is tested here; a play of several tests each of its cards as it comes to it.
std::string_view CardPlayRefusal(TurnKind kind, const InvokeAction& play, const Player& player, const GameState& state,
                                 const GameController& controller)
{
    if (play.IsCancel())
        return Allowed;
    if (player.IsHunter() && !state.CanHunterUseSpecialAction(player, controller))
        return "the hunter has no card to play as his action now";

    const EventPlayTriggers eventTriggers = TurnTriggers(player);
    switch (kind)
    {
    case TurnKind::EventCard:
    {
        const auto& event = static_cast<const InvokeEventCardAction&>(play);
        return Unless(IsPlayedAsTurn(event.PlayTriggers, eventTriggers) &&
                          IsUsableAsTurn(EventCardRef(event.EventCardID), player, state, controller),
                      "the event card may not be played now");
    }
    case TurnKind::EventCards:
        return Unless(IsPlayedAsTurn(static_cast<const InvokeEventCardsAction&>(play).PlayTriggers, eventTriggers),
                      "the event cards may not be played now");
    default: break;
    }

    if (player.IsMorvane())
        return "Morvane holds no items";
    switch (kind)
    {
    case TurnKind::ItemCard:
    {
        const auto& item = static_cast<const InvokeItemCardAction&>(play);
        return Unless(IsPlayedAsTurn(item.PlayTriggers, ItemPlayTriggers::AsAction) &&
                          ItemCardRef(item.ItemCardID).IsUsable(player, state, controller, ItemPlayTriggers::AsAction),
                      "the item may not be played now");
    }
    case TurnKind::ItemCards:
        return Unless(
            IsPlayedAsTurn(static_cast<const InvokeItemCardsAction&>(play).PlayTriggers, ItemPlayTriggers::AsAction),
            "the items may not be played now");
    default: return Allowed;
    }
}

std::string_view MorvaneRefusal(TurnKind kind, const IGameAction& action, const Player& morvane, const GameState& state,
                                const GameController& controller)
{
    switch (kind)
    {
    case TurnKind::PowerCard:
        return Unless(!state.PlayerFinishedActions(morvane) &&
                          PowerCardRef(static_cast<const MorvaneUsePowerCardAction&>(action).PowerCardID)
                              .IsUsable(morvane, state),
                      "the power card may not be played now");
    case TurnKind::FromHospital:
    case TurnKind::Move: return MoveRefusal(static_cast<const MoveAction&>(action), morvane, state);
    // As his bar lights its buttons, and as the computer chooses: he ends his phase once he has acted, takes the
    // penalty only when cornered, and clears lairs only where he keeps them.
    case TurnKind::MorvanePass:
        return Unless(state.PlayerFinishedActions(morvane), "Morvane has not acted yet in this phase");
    case TurnKind::Penalty: return Unless(state.IsMorvaneCornered(), "Morvane is not cornered");
    case TurnKind::ClearLairs: return Unless(state.Config.AdvancedRules.Lairs, "Morvane keeps no lairs in this game");
    default:
        if (IsCardPlay(kind))
            return CardPlayRefusal(kind, static_cast<const InvokeAction&>(action), morvane, state, controller);
        return "it is no action of Morvane's";
    }
}

std::string_view HunterRefusal(TurnKind kind, const IGameAction& action, const Player& hunter, const GameState& state,
                               const GameController& controller)
{
    switch (kind)
    {
    // A hunter who is in no state to choose has the one thing to do that his state gives him.
    case TurnKind::DefeatedPass: return Unless(hunter.IsDefeated(), "the hunter is not defeated");
    case TurnKind::Undelay: return Unless(hunter.IsDelayed(), "the hunter is not delayed");
    case TurnKind::Bats:
        return Unless(hunter.IsImpairedByBats() && state.CanPlayerMoveByRoad(hunter, true), "no bats carry the hunter");
    // By day he may always leave; by night only when the move button is lit for him, as under "Long Night".
    case TurnKind::FromHospital:
        return Unless(hunter.InHospital && (state.Turn.IsDayPhase() || state.CanPlayerMove(hunter)),
                      "the hunter may not leave a hospital now");

    case TurnKind::PowerCard:
    case TurnKind::Move: return MoveRefusal(static_cast<const MoveAction&>(action), hunter, state);
    // Under "Renewed Vigor" a delayed hunter does not recover: he passes, wherever he is.
    case TurnKind::Pass:
        return Unless(state.CanPlayerPass(hunter) || (hunter.IsDelayed() && state.IsRenewedVigor()),
                      "the hunter may not pass here now");
    case TurnKind::Supply: return Unless(state.CanHunterSupply(hunter), "the hunter may not supply here now");
    case TurnKind::Rest: return Unless(state.CanHunterRest(hunter), "the hunter may not rest here now");
    case TurnKind::Search: return Unless(state.CanHunterSearch(hunter), "the hunter may not search here now");
    case TurnKind::Ticket:
        return Unless(state.CanHunterReserveRailTicket(hunter), "the hunter may not reserve a rail ticket now");
    case TurnKind::Bond:
        return Unless(state.CanHunterUseSpecialAbility(hunter) && state.CanHunterUseSpecialAction(hunter, controller),
                      "the hunter may not use his ability now");
    case TurnKind::Trade:
    {
        const auto& request = static_cast<const TradeRequestAction&>(action);
        const bool hasPartner = request.TradedPlayerIdx >= 0 && request.TradedPlayerIdx < HunterCount &&
                                state.CanHunterTradeWith(hunter, state.PlayerAt(request.TradedPlayerIdx));
        return Unless(state.CanHunterTrade(hunter) && hasPartner, "the hunter may not trade with that hunter now");
    }
    // A standing choice that costs no action, but is his to make in his turn only, as his bar offers it.
    case TurnKind::ShownCards:
        return Unless(MayChangeShownCards(hunter), "the hunter may not change which of his cards show");
    default:
        if (IsCardPlay(kind))
            return CardPlayRefusal(kind, static_cast<const InvokeAction&>(action), hunter, state, controller);
        return "it is no action of a hunter's";
    }
}

/// Whether the seat is one whose turn it is: Morvane in his phase; in the hunters' phases a hunter who has actions
/// left and, unless "Speedy Telegraph" lets them act at once or the step costs no action, comes first in turn order.
std::string_view SeatRefusal(TurnKind kind, const IGameAction& action, const GameState& state,
                             const GameController& controller)
{
    const int seat = action.PlayerIdx;
    if (state.Turn.IsMorvanePhase())
        return Unless(seat == MorvaneSeat, "it is Morvane's phase");
    if (!state.Turn.IsDayPhase() && !state.Turn.IsNightPhase())
        return "nobody takes turns in this phase";
    if (seat < 0 || seat >= HunterCount)
        return "it is the hunters' phase";
    if (state.PlayerFinishedActions(seat))
        return "the hunter has no action left in this phase";
    // A request to trade costs no action, and a hunter may ask for one while another hunter's turn is on.
    return Unless(state.IsSpeedyTelegraph() || kind == TurnKind::Trade || GetNextPlayerIdx(state, controller) == seat,
                  "it is another hunter's turn");
}
}

std::string_view TurnRefusal(const IGameAction& action, const GameState& state, const GameController& controller)
{
    const TurnKind kind = ByClass<SortTurn>(action);
    if (kind == TurnKind::System)
        return Allowed;
    if (kind == TurnKind::PhaseEnd)
        return Unless(!state.Turn.IsMorvanePhase() && state.AllHuntersFinishedActions(), "a hunter has still to act");

    if (const std::string_view refusal = SeatRefusal(kind, action, state, controller); !refusal.empty())
        return refusal;
    const Player& player = state.PlayerAt(action.PlayerIdx);
    return player.IsMorvane() ? MorvaneRefusal(kind, action, player, state, controller)
                              : HunterRefusal(kind, action, player, state, controller);
}
}
