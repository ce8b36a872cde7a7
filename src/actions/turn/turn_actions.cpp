/*
 * Runs a rest, a ticket reservation, a psychic bond and the two kinds of pass. The first three
 * work on the game state and then hand over to FinishTurnAction, along with the view call that
 * shows the result. The passes do not use it: they share a helper that records them and tells the
 * UI directly.
 */
#include "actions/turn/turn_actions.h"

#include "actions/cards/hand_limits.h"
#include "actions/shared/card_lists.h"
#include "actions/shared/turn_end.h"
#include "cards/card_events.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/events/hunter_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::GameActions
{
namespace
{
Task<> SpendActionIdly(const IGameAction& pass, GameState& state, GameController& controller)
{
    // Recorded before the UI call. The parameter is the base type, taken by reference, so the
    // concrete kind of pass is kept.
    state.RecordPlayerAction(pass, controller.SaveVersion());
    co_await controller.UIDelegate().PassAction(pass.PlayerIdx);
}

Task<> ReserveTicket(Player& hunter, GameState& state, GameController& controller)
{
    // When a save ends with this reservation, the player is to see the ticket he draws.
    co_await controller.IsGameLoaded();
    // Room is made before the deck is touched, so the hunter picks his discard without knowing the
    // new ticket.
    co_await MakeRoomForRailTicket(hunter, state, controller);

    RefillIfRequired(state.RailTickets, state.Random, "ReserveRailTicketAction", "rail tickets");
    const std::optional<RailTicketRef> ticket = state.RailTickets.Deck.Take();
    // With no ticket to take, the hand and the UI are left alone; the caller's loop still goes on
    // to its next draw.
    if (!ticket)
        co_return;
    hunter.HunterHand().RailTickets.push_back(*ticket);
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Rail);
    HunterEvents::OnHunterRailTicketReserved(hunter);
    co_await controller.UIDelegate().ShowCardReceive(hunter.Seat, *ticket);
    co_await controller.UIDelegate().PostHandChange(hunter);
}
}

RestAction::RestAction(int playerIdx, int locationId) : IGameAction(playerIdx), LocationId(locationId) {}

int RestAction::HealthGainedFromRest(const Player& rester, const GameState& state)
{
    // Rates are compared, not added: hunters with rates 1 and 2 on the same node give 2, not 3.
    // Being on the same node is judged by each hunter's current Location.
    int best = 0;
    for (const Player& hunter : state.Hunters())
    {
        if (hunter.Location == rester.Location)
            best = std::max(best, hunter.HunterCharacterSheetData().HealthGainedPerRest);
    }
    return best;
}

Task<> RestAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    co_await hunter.IncreaseHealth(HealthGainedFromRest(hunter, state));
    co_await FinishTurnAction(*this, state, controller, &IUIDelegate::RestActionComplete);
}

void RestAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    state.RequireNode(LocationId);
}

void RestAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("LocationId", LocationId);
}

Task<> ReserveRailTicketAction::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    // Each reservation is awaited in full, so room in the hand is looked at afresh for every
    // ticket.
    for (int draw = 0; draw < hunter.HunterCharacterSheetData().RailTicketsGainedPerAction; ++draw)
        co_await ReserveTicket(hunter, state, controller);
    co_await FinishTurnAction(*this, state, controller, &IUIDelegate::ReserveRailTicketComplete);
}

void ReserveRailTicketAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}

Task<> PsychicBond::Execute(GameState& state, GameController& controller)
{
    const CVKNode& here = state.HunterAt(PlayerIdx).RequireLocation();
    const RegionData* region = state.Pathfinding.GetRegionContainingNode(here.MetaData);
    // This check stands before the first write to the state, so a failure leaves no half-stored
    // bond result.
    Require(region != nullptr, "A psychic bond needs a region, and {} lies in none", here.Name);
    const bool morvaneIsThere = region->Contains(state.MorvanePlayer().RequireLocation().MetaData);

    // The answer is stored with its day and region before anything is shown. The region is kept as
    // an index, not as a pointer.
    state.PsychicBondResult = morvaneIsThere;
    state.PsychicBondTurnCount = state.Turn.DayNum;
    state.PsychicBondRegionIndex = state.Pathfinding.GetRegionIndexForRegion(region);
    HunterEvents::OnPsychicBondUsed(*region, morvaneIsThere);
    // The view call needs arguments, hence a lambda instead of a member pointer. It captures
    // locals by reference, which holds because this coroutine's frame lives until the await is
    // over.
    co_await FinishTurnAction(*this, state, controller,
                              [&](IUIDelegate& view) { return view.RunPsychicBondResult(*region, morvaneIsThere); });
}

void PsychicBond::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}

Task<> PassAction::Execute(GameState& state, GameController& controller)
{
    // The helper's task is returned without being awaited here, and it refers to this action, so
    // the action must outlive that task.
    return SpendActionIdly(*this, state, controller);
}

void PassAction::Validate(const GameState& state) const
{
    // PlayerAt, not HunterAt as in the other actions here, because Morvane passes too.
    state.PlayerAt(PlayerIdx);
}

Task<> DefeatedPassAction::Execute(GameState& state, GameController& controller)
{
    return SpendActionIdly(*this, state, controller);
}

void DefeatedPassAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}
}
