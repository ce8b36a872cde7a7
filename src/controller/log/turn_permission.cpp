#include "controller/log/turn_permission.h"

#include "actions/actions.h"
#include "controller/flow/turn_order.h"
#include "runtime/enum.h"
#include "state/game_state.h"
#include "state/log_markers.h"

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

std::string_view MoveRefusal(const MoveAction& move, const Player& player, const GameState& state)
{
    // A move that a card or another player's power makes is asked for, never taken as a turn.
    if (!move.RecordAction)
        return "a move that is no turn of its own";
    if (IsWalkedAheadForConfirmation(move, player))
        return Unless(!state.CurrentPhasePlayedActions.Includes<MoveAction>(player.Seat),
                      "no move is open to the player in this phase");
    if (!state.CanPlayerMove(player))
        return "no move is open to the player in this phase";
    return Unless(MayTravelBy(move.TypeOfConnection, player, state), "the player may not travel that way now");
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

/// A card played unasked. A single card is tested here; a play of several tests each of its cards as it comes to it.
std::string_view CardPlayRefusal(const InvokeAction& play, const Player& player, const GameState& state,
                                 const GameController& controller)
{
    if (play.IsCancel())
        return Allowed;
    if (player.IsHunter() && !state.CanHunterUseSpecialAction(player, controller))
        return "the hunter has no card to play as his action now";

    const EventPlayTriggers eventTriggers = TurnTriggers(player);
    if (const auto* event = dynamic_cast<const InvokeEventCardAction*>(&play))
        return Unless(IsPlayedAsTurn(event->PlayTriggers, eventTriggers) &&
                          IsUsableAsTurn(EventCardRef(event->EventCardID), player, state, controller),
                      "the event card may not be played now");
    if (const auto* events = dynamic_cast<const InvokeEventCardsAction*>(&play))
        return Unless(IsPlayedAsTurn(events->PlayTriggers, eventTriggers), "the event cards may not be played now");

    if (player.IsMorvane())
        return "Morvane holds no items";
    if (const auto* item = dynamic_cast<const InvokeItemCardAction*>(&play))
        return Unless(IsPlayedAsTurn(item->PlayTriggers, ItemPlayTriggers::AsAction) &&
                          ItemCardRef(item->ItemCardID).IsUsable(player, state, controller, ItemPlayTriggers::AsAction),
                      "the item may not be played now");
    if (const auto* items = dynamic_cast<const InvokeItemCardsAction*>(&play))
        return Unless(IsPlayedAsTurn(items->PlayTriggers, ItemPlayTriggers::AsAction),
                      "the items may not be played now");
    return Allowed;
}

std::string_view MorvaneRefusal(const IGameAction& action, const Player& morvane, const GameState& state,
                                const GameController& controller)
{
    if (const auto* power = dynamic_cast<const MorvaneUsePowerCardAction*>(&action))
        return Unless(!state.PlayerFinishedActions(morvane) &&
                          PowerCardRef(power->PowerCardID).IsUsable(morvane, state),
                      "the power card may not be played now");
    if (const auto* move = dynamic_cast<const MoveAction*>(&action))
        return MoveRefusal(*move, morvane, state);
    if (const auto* play = dynamic_cast<const InvokeAction*>(&action))
        return CardPlayRefusal(*play, morvane, state, controller);
    return Unless(IsAnyOf<MorvanePassPhaseAction, MorvaneTakePenalty, ClearLairsAction>(action),
                  "it is no action of Morvane's");
}

std::string_view HunterRefusal(const IGameAction& action, const Player& hunter, const GameState& state,
                               const GameController& controller)
{
    // A hunter who is in no state to choose has the one thing to do that his state gives him.
    if (IsA<DefeatedPassAction>(action))
        return Unless(hunter.IsDefeated(), "the hunter is not defeated");
    if (IsA<BecomeUndelayedAction>(action))
        return Unless(hunter.IsDelayed(), "the hunter is not delayed");
    if (IsA<BatsMovementTrigger>(action))
        return Unless(hunter.IsImpairedByBats() && state.CanPlayerMoveByRoad(hunter, true), "no bats carry the hunter");
    if (IsA<MoveFromHospitalAction>(action))
        return Unless(hunter.InHospital && state.Turn.IsDayPhase(), "the hunter may not leave a hospital now");

    if (const auto* move = dynamic_cast<const MoveAction*>(&action))
        return MoveRefusal(*move, hunter, state);
    if (const auto* play = dynamic_cast<const InvokeAction*>(&action))
        return CardPlayRefusal(*play, hunter, state, controller);
    if (IsA<PassAction>(action))
        return Unless(state.CanPlayerPass(hunter), "the hunter may not pass here now");
    if (IsA<SupplyAction>(action))
        return Unless(state.CanHunterSupply(hunter), "the hunter may not supply here now");
    if (IsA<RestAction>(action))
        return Unless(state.CanHunterRest(hunter), "the hunter may not rest here now");
    if (IsA<SearchAction>(action))
        return Unless(state.CanHunterSearch(hunter), "the hunter may not search here now");
    if (IsA<ReserveRailTicketAction>(action))
        return Unless(state.CanHunterReserveRailTicket(hunter), "the hunter may not reserve a rail ticket now");
    if (IsA<PsychicBond>(action))
        return Unless(state.CanHunterUseSpecialAbility(hunter) && state.CanHunterUseSpecialAction(hunter, controller),
                      "the hunter may not use his ability now");
    if (const auto* request = dynamic_cast<const TradeRequestAction*>(&action))
    {
        const bool hasPartner = request->TradedPlayerIdx >= 0 && request->TradedPlayerIdx < HunterCount &&
                                state.CanHunterTradeWith(hunter, state.PlayerAt(request->TradedPlayerIdx));
        return Unless(state.CanHunterTrade(hunter) && hasPartner, "the hunter may not trade with that hunter now");
    }
    return "it is no action of a hunter's";
}

/// Whether the seat is one whose turn it is: Morvane in his phase; in the hunters' phases a hunter who has actions
/// left and, unless "Speedy Telegraph" lets them act at once or the step costs no action, comes first in turn order.
std::string_view SeatRefusal(const IGameAction& action, const GameState& state, const GameController& controller)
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
    return Unless(state.IsSpeedyTelegraph() || IsA<TradeRequestAction>(action) ||
                      GetNextPlayerIdx(state, controller) == seat,
                  "it is another hunter's turn");
}
}

std::string_view TurnRefusal(const IGameAction& action, const GameState& state, const GameController& controller)
{
    // Entries of the system, and a standing choice that costs nothing and changes no turn.
    if (IsAnyOf<TradeConcludedMarker, TutorialOverMarker, DebugEditAction, SetHunterRevealedCardsAction>(action))
        return Allowed;
    if (IsA<PhaseConcludedMarker>(action))
        return Unless(!state.Turn.IsMorvanePhase() && state.AllHuntersFinishedActions(), "a hunter has still to act");

    if (const std::string_view refusal = SeatRefusal(action, state, controller); !refusal.empty())
        return refusal;
    const Player& player = state.PlayerAt(action.PlayerIdx);
    return player.IsMorvane() ? MorvaneRefusal(action, player, state, controller)
                              : HunterRefusal(action, player, state, controller);
}
}
