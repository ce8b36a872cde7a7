/*
 * Turns a press on the hunters' bar into an action for the viewed hunter. The plain buttons await
 * their ButtonEvents call, gather the values for a question and hand both to ConfirmAndEnqueue,
 * which enqueues only after a yes. The special and move buttons put a choice of card or place in
 * front instead, and a choice that comes back empty ends the task without an action from it. The
 * last two functions work through the controller and enqueue nothing themselves.
 */
#include "local_player/hunter/hunter_turn.h"

#include "actions/cards/event_card_actions.h"
#include "actions/cards/item_card_actions.h"
#include "actions/encounters/search_actions.h"
#include "actions/turn/supply_action.h"
#include "actions/turn/turn_actions.h"
#include "cards/card_data.h"
#include "controller/morvane_markers.h"
#include "controller/ui_delegate.h"
#include "dialogs/game_dialogs.h"
#include "game_screen/events/button_events.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/hot_seat.h"
#include "local_player/core/player_context.h"
#include "local_player/movement/map_picks.h"
#include "local_player/movement/move_actions.h"

namespace Crovask::Gameplay
{
namespace
{
// Goes by PlayerIdx(), the seat on view, where MorvaneLocationMarkerButton goes by
// PassedToPlayerIdx(), the seat that holds the device.
const Player& Viewed(const PlayerContext& context)
{
    return context.State().HunterAt(context.Seat().PlayerIdx());
}

// The action is built before the question is shown, so it keeps the seat and place of the moment
// of the press. Its type must have a PlayerIdx, which also names the hunter in the question.
template <typename Action>
Task<> ConfirmAndEnqueue(PlayerContext& context, Action action, Confirmable kind, std::string questionKey,
                         LocaleParams values = {})
{
    values.push_back(context.PlayerParam(action.PlayerIdx));
    if (co_await context.Confirm().PlayerConfirmedAction(kind, questionKey, values))
        co_await context.Enqueue(action);
}

// Builds the key from city size, time of day and yield. A large city by day with 2 cards per
// action gives "confirm_action_supply_large_day_multiple"; the same hunter in a small one at night
// gives "confirm_action_supply_small_night".
std::string SupplyQuestionKey(const Player& hunter, const GameState& state)
{
    // The hospital has one key of its own, so neither size nor time of day may enter into it.
    if (hunter.InHospital)
        return "confirm_action_supply_hospital";
    const bool isLarge = hunter.RequireLocation().Data().IsLargeCity();
    // The plural wording belongs to large cities alone: in a small one the key stays singular
    // whatever the sheet says.
    const bool drawsSeveral = isLarge && hunter.HunterCharacterSheetData().ItemCardsGainedPerAction > 1;
    return fmt::format("confirm_action_supply_{}_{}{}", isLarge ? "large" : "small",
                       state.Turn.IsDayPhase() ? "day" : "night", drawsSeveral ? "_multiple" : "");
}

// Lists items first, then events. Items must be usable as an action; events may also be free plays
// of the present phase. One condition covers both ways, so an event that meets both is still
// listed once.
CardList PlayableCards(const Player& hunter, const GameState& state, const GameController& controller)
{
    const EventPlayTriggers timeOfDay = state.Turn.IsDayPhase() ? EventPlayTriggers::Day : EventPlayTriggers::Night;
    CardList cards;
    for (const ItemCardRef item : hunter.Hand().ItemCards)
    {
        if (item.IsUsable(hunter, state, controller, ItemPlayTriggers::AsAction))
            cards.push_back(&item.GetCard(state));
    }
    for (const EventCardRef event : hunter.Hand().EventCards)
    {
        if (event.IsUsable(hunter, state, controller, EventPlayTriggers::AsAction) ||
            event.IsUsable(hunter, state, controller, timeOfDay))
            cards.push_back(&event.GetCard(state));
    }
    return cards;
}

// Reads the trigger from the card's data, not from the clock. A cost in actions outranks the free
// plays, and an event with none of the three gets the zero value.
EventPlayTriggers TriggerOf(const EventCardData& event)
{
    if (event.CostsAction())
        return EventPlayTriggers::AsAction;
    if (event.FreePlayAtDay())
        return EventPlayTriggers::Day;
    return event.FreePlayAtNight() ? EventPlayTriggers::Night : EventPlayTriggers{};
}

// Only looks, and plays nothing; an empty hand gives false.
bool HoldsCardForRail(const Player& hunter, const PlayerContext& context)
{
    return std::ranges::any_of(hunter.Hand().EventCards, [&](EventCardRef card) {
        return card.IsUsable(hunter, context.State(), context.Controller(), EventPlayTriggers::PreHunterRail);
    });
}
}

Task<> PassButton(PlayerContext& context)
{
    co_await ButtonEvents::OnPassActionPressed();
    co_await ConfirmAndEnqueue(context, PassAction(Viewed(context).Seat), Confirmable::Pass, "confirm_action_pass");
}

Task<> ReserveTicketButton(PlayerContext& context)
{
    co_await ButtonEvents::OnReserveTicketActionPressed();
    const Player& hunter = Viewed(context);
    const int tickets = hunter.HunterCharacterSheetData().RailTicketsGainedPerAction;
    // Two tickets per action pick the plural key with {n} as 2; one ticket picks the singular key.
    co_await ConfirmAndEnqueue(context, ReserveRailTicketAction(hunter.Seat), Confirmable::ReserveTicket,
                               tickets > 1 ? "confirm_action_reserve_tickets" : "confirm_action_reserve_ticket",
                               {{"{n}", tickets}});
}

Task<> SupplyButton(PlayerContext& context)
{
    co_await ButtonEvents::OnSupplyActionPressed();
    const Player& hunter = Viewed(context);
    co_await ConfirmAndEnqueue(context, SupplyAction(hunter.Seat, hunter.RequireLocation().ID), Confirmable::Supply,
                               SupplyQuestionKey(hunter, context.State()),
                               {{"{n}", hunter.HunterCharacterSheetData().ItemCardsGainedPerAction}});
}

Task<> RestButton(PlayerContext& context)
{
    co_await ButtonEvents::OnRestActionPressed();
    const Player& hunter = Viewed(context);
    // What the question promises is capped by what he has lost: at 7 of 8 health with a rest worth
    // 2, it says 1. The figure is for the question only, as RestAction is not given it.
    const int healed =
        std::min(hunter.StartingHealth() - hunter.Health(), RestAction::HealthGainedFromRest(hunter, context.State()));
    co_await ConfirmAndEnqueue(context, RestAction(hunter.Seat, hunter.RequireLocation().ID), Confirmable::Rest,
                               "confirm_action_rest", {{"{n}", healed}});
}

Task<> SearchButton(PlayerContext& context)
{
    co_await ButtonEvents::OnSearchActionPressed();
    const Player& hunter = Viewed(context);
    const CVKNode& city = hunter.RequireLocation();
    co_await ConfirmAndEnqueue(context, SearchAction(hunter.Seat, city.ID), Confirmable::Search,
                               "confirm_action_search", {{"{city}", context.NameOf(city)}});
}

Task<> SpecialButton(PlayerContext& context)
{
    co_await ButtonEvents::OnSpecialActionPressed();
    const Player& hunter = Viewed(context);
    // The prompt appears only if the ability can be used now. A no does not end the press but goes
    // on to the cards.
    if (context.State().CanHunterUseSpecialAbility(hunter) &&
        co_await context.Dialogs.YesNo().ShowDialog("ui_psychic_bond_prompt"))
    {
        co_await context.Enqueue(PsychicBond(hunter.Seat));
        co_return;
    }

    const CardList cards = PlayableCards(hunter, context.State(), context.Controller());
    if (cards.empty())
        co_return;
    const ICard* chosen =
        co_await context.Dialogs.Carousel().ShowCards(cards, "ui_choice_choose_play_card", true, true);
    // The list holds nothing but items and events, so a card that is not an event is an item. A
    // cancelled choice is null, fails both tests and enqueues nothing.
    if (const auto* event = dynamic_cast<const EventCard*>(chosen))
        co_await context.Enqueue(InvokeEventCardAction(hunter.Seat, event->ID, TriggerOf(event->Data())));
    else if (chosen)
        co_await context.Enqueue(InvokeItemCardAction(hunter.Seat, chosen->ID, ItemPlayTriggers::AsAction));
}

Task<> MoveActionButton(PlayerContext& context, ConnectionType typeOfConnection)
{
    const Player& hunter = Viewed(context);
    if (typeOfConnection == ConnectionType::RailWhite && HoldsCardForRail(hunter, context))
    {
        IUIDelegate& view = context.Controller().UIDelegate();
        // A true answer ends the press here, before any destination is picked; after a refusal the
        // ordinary move goes on.
        if (co_await view.RunOptionalEventCardDialog(hunter.Seat, EventPlayTriggers::PreHunterRail, false))
            co_return;
        // His refusal is an entry of the log, and has to run first.
        co_await WaitUntil([&context] { return context.AwaitsTurnAction(); });
    }
    if (const auto move = co_await context.Picks().HandleLocationMovement({hunter.Seat, typeOfConnection}))
        co_await EnqueueMovementAction(context, hunter.Seat, *move, /*useRailTicket*/ true, /*recordAction*/ true);
}

// Hands back the controller's own task, so there is no confirmation and no action enqueued here.
Task<> WeakenedHunterSetRevealedCardsButton(PlayerContext& context)
{
    return context.Controller().UIDelegate().HunterChooseRevealedCards(Viewed(context).Seat, true, true);
}

Task<> MorvaneLocationMarkerButton(PlayerContext& context)
{
    const Player& hunter = context.State().HunterAt(context.Seat().PassedToPlayerIdx());
    // A cancelled pick is null and leaves the markers as they were.
    if (const CVKNode* city =
            co_await context.Picks().PickCityOrCancel(hunter, context.Text("select_purpose_morvane_marker")))
        co_await context.Controller().Markers().PlaceMorvaneLocationMarker(hunter.Seat, *city);
}
}
