#pragma once

// The computer's sense of the map: where a piece can go, and which of those places is furthest or nearest.

#include "cards/card_ref.h"
#include "state/fwd.h"
#include "state/map/connection_type.h"

#include <optional>

namespace Crovask::Core
{
class CVKBreadthFirstSearch;
class Follower;
}

namespace Crovask::Core::AI
{
/// Where the player's piece can get within `maxMoves` steps, nearest first, past the other side's tokens.
NodeList ReachableNodes(const Player& player, int maxMoves, ConnectionType type, const GameState& state);

/// The nodes of the hunters who have been placed, in seat order. Two hunters together count twice.
NodeList HunterNodes(const GameState& state);

/// Morvane's reach by `Road`, by `Sea` or by both (`AIDelegate::RoadAndSea`), the road nodes first.
NodeList MorvaneBuildPossibleNodes(ConnectionType connectionType, int maxMoves, bool unoccupied,
                                   const GameState& state);

/// The first node with the greatest mean squared distance, as the crow flies, from the `avoided` ones. One of those
/// themselves is taken only when there is no other. Null when the piece can move to none.
const CVKNode* GetFurthestNodeAway(const NodeList& nodes, const NodeList& avoided, const Follower& piece);

/// The first node with the shortest way to one of the targets; with `useLeastExpensivePath` a sea on the way counts
/// double. Null when the piece can move to none.
const CVKNode* GetNearestNodeToTarget(const NodeList& nodes, const NodeList& targets, const Follower& piece,
                                      const CVKBreadthFirstSearch& pathfinding, bool useLeastExpensivePath);

/// The same for one target, measured as this game does: the tutorial's script relies on plain step counts.
const CVKNode* NearestNode(const NodeList& nodes, const CVKNode& target, const Player& player, const GameState& state);

/// The move of a hunter to `destination`: by sea when it starts or ends there, else by road.
ActionPtr HunterMoveTo(const CVKNode& destination, Player& hunter, bool recordAction);

/// The same for Morvane, who leaves no card at sea or under a hunter's nose.
ActionPtr MorvaneMoveTo(const CVKNode& destination, std::optional<CardRef> attachedCard, bool recordAction,
                        GameState& state);

bool IsTutorial(const GameState& state);

/// Every city but the castle, in node order.
NodeList StartingCities(const GameState& state);
}
