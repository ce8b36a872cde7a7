/*
 * Puts tokens on the map when a card takes effect. Resolve settles who places and where the search
 * starts, waits for the game to be live, and sends a start and an end event around the placement.
 * PlaceAt then performs a single action on a given node, whereas PlaceFreely asks the placer
 * through Decide until the count is reached or no candidate has room. IsOffered checks those
 * answers, by connection type for tokens that block connections and by node for the others.
 */
#include "actions/tokens/token_actions.h"
#include "actions/tokens/token_room.h"
#include "ai/ai_delegate.h"
#include "cards/location_filters.h"
#include "cards/shared_rule_types.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "controller/view_events.h"
#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// Puts tokens on the map for the player of an event, or for Morvane when the card is an encounter.
struct PlaceTokenEffect final : ICardResolveEffect
{
    // None holds the place until Describe fills it in; it is the one member taken there with
    // Required.
    Core::TokenType TokenType = Core::TokenType::None;
    /// The player picks the places. Otherwise one token goes where the first target stands.
    bool FreePlacementOfToken = false;
    // Used for free placement; PlaceAt pays no heed to it.
    LocationFilterList LocationFilters;
    // The most tokens one answer may put on a node; IsOffered treats 0 as 1.
    int TokenOnNodeCount = 0;
    // How often PlaceFreely may ask; at 0 it asks nobody.
    int TargetLocationCount = 0;

    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const override
    {
        // An encounter must come with its location, from which the starting node is found. A card
        // that is neither this nor an event is refused.
        const auto encounter = cardRef.As<EncounterAndLocationRef>();
        if (!encounter && !cardRef.Is<EventCardRef>())
            cardRef.FailUnexpected("PlaceTokenEffect");
        const Player& placer = state.PlayerAt(encounter ? MorvaneSeat : FirstTarget(targets));

        // A replay that ends here goes live first, so that the map hears of the placement.
        co_await controller.IsGameLoaded();
        UIEvents::OnStartTokenPlacement(TokenType);
        // Free placement starts from the encounter's location or, for an event, from where the
        // placer stands. Placement without a choice goes by the first target in both cases, so for
        // an encounter Morvane's token lands where that target is.
        if (FreePlacementOfToken)
            co_await PlaceFreely(placer, encounter ? NodeOf(*encounter, state) : NodeOf(placer), state, controller);
        else
            co_await PlaceAt(placer, NodeOf(state.PlayerAt(FirstTarget(targets))), controller);
        // Sent after the awaited placement, so it closes the start event once the last token is
        // down.
        UIEvents::OnEndTokenPlacement(TokenType);
    }

    static const CVKNode& NodeOf(const Player& player)
    {
        const CVKNode* node = player.PathFinder.GetNode();
        // The node can be null, and the check turns that into a failure naming the seat before the
        // pointer is followed.
        Require(node != nullptr, "Seat {} is not on the map", player.Seat);
        return *node;
    }

    /// Node 0 for an encounter that lies on a power card.
    static const CVKNode& NodeOf(EncounterAndLocationRef encounter, const GameState& state)
    {
        return *state.Pathfinding.GetNodeFromMetaData(encounter.Location().GetCard(state).Metadata());
    }

    Task<> PlaceAt(const Player& placer, const CVKNode& node, GameController& controller) const
    {
        // The action below names a node and no connection, so a roadblock has to go through free
        // placement.
        Require(TokenType != Core::TokenType::Roadblock, "Can't automatically place a roadblock token");
        // One token, whatever TokenOnNodeCount says.
        return controller.Perform(PlaceNodeTokenAction(placer.Seat, node.ID, TokenType, 1));
    }

    Task<> PlaceFreely(const Player& placer, const CVKNode& start, GameState& state, GameController& controller) const
    {
        // The candidates are worked out once, before the first token. Their room is measured anew
        // in each round.
        const NodeList candidates = GetFilteredNodes(LocationFilters, start, placer, state);
        const auto hasRoom = [&](const CVKNode* node) {
            return HasRoomForToken(TokenTemplate(TokenType), *node, state);
        };
        // A round is one answer, even if it puts several tokens down. With a count of 3 and
        // candidates that are full after two answers, the loop ends at two.
        for (int placed = 0; placed < TargetLocationCount && std::ranges::any_of(candidates, hasRoom); ++placed)
        {
            // Asks for the base type, since the answer may place a token on a node or on a
            // connection; IsOffered tells them apart.
            co_await controller.Decide<IGameAction>(
                placer.Seat,
                {
                    .human =
                        [&](IUIDelegate& view) {
                            return view.ChoosePlaceToken(placer.Seat, TokenType, candidates, TokenOnNodeCount);
                        },
                    .computer =
                        [&] {
                            return AI::AIDelegate::ChoosePlaceToken(placer.Seat, TokenType, candidates,
                                                                    TokenOnNodeCount, state, controller);
                        },
                    .isOffered = [&](const IGameAction& answer) { return IsOffered(answer, candidates, state); },
                });
        }
    }

    bool IsOffered(const IGameAction& answer, const NodeList& candidates, const GameState& state) const
    {
        const IToken& kind = TokenTemplate(TokenType);
        if (const CVKConnectionBlocker* routeToken = kind.AsConnectionBlocker())
        {
            // A person picks among all roads and railways, whatever the filters say.
            const auto* placement = dynamic_cast<const PlaceConnectionTokenAction*>(&answer);
            // The null test must come first: an answer of another class leaves the pointer null
            // and is refused.
            return placement && placement->TokenType == TokenType &&
                   routeToken->BlockableConnectionTypes().Contains(placement->TypeOfConnection);
        }
        const auto* placement = dynamic_cast<const PlaceNodeTokenAction*>(&answer);
        return placement && placement->TokenType == TokenType &&
               placement->TokenCount <= std::max(TokenOnNodeCount, 1) &&
               std::ranges::any_of(candidates, [&](const CVKNode* node) {
                   // A candidate filled in an earlier round is still in the list, so its room is
                   // checked again here.
                   return node->ID == placement->NodeID && HasRoomForToken(kind, *node, state);
               });
    }

    void Describe(Archive& archive) override
    {
        archive.Required("TokenType", TokenType);
        archive.Member("FreePlacementOfToken", FreePlacementOfToken);
        archive.Member("LocationFilters", LocationFilters);
        archive.Member("TokenOnNodeCount", TokenOnNodeCount);
        archive.Member("TargetLocationCount", TargetLocationCount);
    }
};
}

void AddPlaceTokenEffect(TypeTable& table)
{
    table.AddByClassName<PlaceTokenEffect>();
}
}
