/*
 * Serves Morvane on his own turn: his move, his cards, the end of his phase and the penalty when
 * he is cornered. The special button pools the usable power cards and events into one carousel,
 * and the kind of card he picks decides the path. A power card first passes through
 * ChooseAssociatedCard to find the card that goes with it, while an event is enqueued at once.
 */
#include "local_player/morvane/morvane_turn.h"

#include "actions/cards/event_card_actions.h"
#include "actions/morvane/morvane_phase_actions.h"
#include "actions/morvane/power_card_actions.h"
#include "cards/card_data.h"
#include "cards/conditions/power_card_restrictions.h"
#include "dialogs/game_dialogs.h"
#include "game_screen/hud/game_hud.h"
#include "local_player/core/player_context.h"
#include "local_player/morvane/wolf_form.h"
#include "local_player/movement/map_picks.h"
#include "local_player/movement/move_actions.h"
#include "runtime/scope_exit.h"

namespace Crovask::Gameplay
{
namespace
{
CardList UsablePowerCards(const GameState& state)
{
    const Player& morvane = state.MorvanePlayer();
    CardList cards;
    for (const PowerCardRef card : state.LocationCards.PowerCards())
    {
        // Having finished his actions rules out power cards only. MorvaneSpecialButton judges
        // events by their own IsUsable, so those can still be offered.
        if (!state.PlayerFinishedActions(morvane) && card.IsUsable(morvane, state))
            cards.push_back(&card.GetCard(state));
    }
    return cards;
}

// Always and MorvaneNotRevealed are the two rules that can give true.
bool PlacesEncounter(const PowerCard& card, const GameState& state)
{
    const ShouldPlaceEncounter rule = card.PowerData().ShouldPlaceEncounter;
    if (rule != ShouldPlaceEncounter::MorvaneNotRevealed)
        return rule == ShouldPlaceEncounter::Always;
    // Skips spaces without a location, such as those of some power cards. If the trail starts with
    // such a space and then a revealed city, the city decides and no encounter is placed. A trail
    // with no location at all counts as not revealed.
    const auto newestPlace = std::ranges::find_if(state.LocationTrail, &Hideout::LocationData);
    return newestPlace == state.LocationTrail.end() || !(*newestPlace)->GetLocationCard().Revealed;
}

/// The card that is played together with a power card.
Task<CardRef> ChooseAssociatedCard(PlayerContext& context, const PowerCard& card)
{
    // As for any card that waits for a pick on the map, he may look at the hunters before he chooses.
    CharacterSealsUI& seals = *context.Hud.seals();
    seals.SetIsResolvingCards(true);
    // Clears the flag on each way out, be it an early co_return or an exception thrown by a
    // choice.
    const ScopeExit chosen([&] { seals.SetIsResolvingCards(false); });

    const bool isWolfForm = HasFlags(card.PowerData().PowerCardFlag, PowerCardFlags::WolfForm);
    // A game with a lower SaveVersion picks no destination here and goes on to the encounter rule
    // below.
    if (isWolfForm && context.Controller().SaveVersion() >= FirstVersionWithWolfFormDestination)
    {
        // If he hides, that card is the associated one and no destination is asked for.
        if (const auto hide = co_await OfferHideAsWolf(context, "ui_play_hide_wolf_form"))
            co_return *hide;
        const CVKNode* destination = co_await ChooseWolfFormDestination(context, WolfFormRestriction::MaxDistance);
        Require(destination != nullptr, "The wolf has nowhere to run");
        co_return LocationCardRef::FromNodeId(destination->ID);
    }
    if (PlacesEncounter(card, context.State()))
        co_return co_await ChooseEncounterToPlace(context);
    // An empty reference says that no card goes along.
    co_return EncounterCardRef();
}
}

Task<> MorvaneMoveButton(PlayerContext& context)
{
    if (const auto move = co_await context.Picks().HandleLocationMovement({MorvaneSeat, ConnectionType::Road}))
        co_await HandleMorvaneMovement(context, *move, std::nullopt, true);
}

Task<> MorvaneSpecialButton(PlayerContext& context)
{
    const GameState& state = context.State();
    const Player& morvane = state.MorvanePlayer();
    CardList cards = UsablePowerCards(state);
    for (const EventCardRef card : morvane.Hand().EventCards)
    {
        if (card.IsUsable(morvane, state, context.Controller(), EventPlayTriggers::Morvane))
            cards.push_back(&card.GetCard(state));
    }
    if (cards.empty())
        co_return;

    // A cancelled choice is null and matches neither branch, so nothing is enqueued.
    const ICard* chosen = co_await context.Dialogs.Carousel().ShowCards(cards, "ui_select_card_to_play", true, true);
    if (const auto* power = dynamic_cast<const PowerCard*>(chosen))
    {
        const CardRef associated = co_await ChooseAssociatedCard(context, *power);
        co_await EnqueueOrPutBack(context,
                                  std::make_shared<MorvaneUsePowerCardAction>(MorvaneSeat, power->ID, associated));
    }
    else if (chosen)
    {
        co_await context.Enqueue(InvokeEventCardAction(MorvaneSeat, chosen->ID, EventPlayTriggers::Morvane));
    }
}

Task<> MorvaneFinishButton(PlayerContext& context)
{
    return context.Enqueue(MorvanePassPhaseAction());
}

// Leaves him no choice: the penalty is enqueued without a question.
Task<> LocalMorvaneIsCornered(PlayerContext& context)
{
    return context.Enqueue(MorvaneTakePenalty());
}
}
