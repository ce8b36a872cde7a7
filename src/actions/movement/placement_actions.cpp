/*
 * Puts the pieces on their starting locations. Morvane's action first adds a hideout to his trail
 * and fills his encounter hand, then hands over to the hunters' Execute, so both kinds place the
 * piece and refresh the view in the same way. They differ in the seat that Validate accepts.
 */
#include "actions/movement/placement_actions.h"

#include "actions/shared/checks.h"
#include "cards/card_events.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/game_state.h"

#include <fmt/format.h>

namespace Crovask::Core::GameActions
{
HunterPlacementAction::HunterPlacementAction(int playerIdx, int locationId)
    : IGameAction(playerIdx), LocationID(locationId)
{}

Task<> HunterPlacementAction::Execute(GameState& state, GameController& controller)
{
    const CVKNode& node = state.RequireNode(LocationID);
    // PlayerAt rather than HunterAt, because Morvane's placement also runs through here with his
    // own seat.
    state.PlayerAt(PlayerIdx).PlaceOnBoardAtNode(&node);
    controller.UIDelegate().UpdateAllPlayersAtLocation(node);
    co_return;
}

void HunterPlacementAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    RequirePlace(LocationID, state);
}

void HunterPlacementAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("LocationID", LocationID);
}

std::string HunterPlacementAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), LocationID);
}

Task<> MorvanePlacementAction::Execute(GameState& state, GameController& controller)
{
    co_await state.AddHideoutToTrail(std::make_shared<Hideout>(LocationCardRef::FromNodeId(LocationID)), controller);

    // The opening hand is dealt without showing each card arrive.
    auto& hand = state.MorvanePlayer().MorvaneHand().EncounterCards;
    // Cards already in the hand count towards the limit. If the deck runs out first the hand stays
    // short, and Take is not called on an empty deck.
    while (std::ssize(hand) < GameConfig::MAX_MORVANE_ENCOUNTER_CARD_HAND && !state.EncounterCards.Deck.IsEmpty())
    {
        hand.push_back(*state.EncounterCards.Deck.Take());
        CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Encounter);
    }
    co_await HunterPlacementAction::Execute(state, controller);
}

// The base check is not called, since it asks for a hunter's seat.
void MorvanePlacementAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    RequirePlace(LocationID, state);
}
}
