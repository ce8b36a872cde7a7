#pragma once

// What several families of effects do on the map and the trail.
//
// A player is looked for at his `Location`, never under his piece: a view walks the piece ahead of the move, on one
// machine only.

#include "effects/card_effect.h"

namespace Crovask::Core::GameActions
{
class MoveAction;
}

namespace Crovask::Core::Cards::ResolveEffects
{
std::vector<int> NodeIdsOf(const NodeList& nodes);

/// Where each hideout lies on the trail, 0 being the newest.
std::vector<int> TrailPositionsOf(const std::vector<HideoutPtr>& hideouts, const GameState& state);

/// Where the player can get to past his opponents' tokens. A card's rail move is good on the lines of both colours.
NodeList Reach(const Player& player, ConnectionType type, int steps, const GameState& state);

/// Whether a road or a sea lane joins the two, blocked or not.
bool AreNeighbours(const CVKNode* one, const CVKNode* other, const GameState& state);

/// A hunter's move that a card grants, and that spends no ticket.
struct MoveOffer
{
    bool Allows(const MoveAction& move) const;

    const Player& Hunter;
    ConnectionType Type;
    NodeList Destinations;
    bool RecordAction = false;
};

/// The card's player moves himself, without using his action. He is not asked when he has nowhere to go.
Task<> MoveByCard(CardPlay play, ConnectionType type, int steps);

/// Runs the answers that wait in the log, as a question does before it asks; false when there are none. In older saves
/// one of them can be an ambush that a move met on the way, and it may change what is left to offer.
Task<bool> RunWaitingAnswers(GameController& controller);

/// As `Reach`, for a move that is about to be asked for. When there is somewhere to go, whatever waits in the log runs
/// first and the reach is worked out again; when there is nowhere, the log is left as it is.
Task<NodeList> ReachWhenAsked(CardPlay play, const Player& player, ConnectionType type, int steps);

/// The trail from the newest, then the lairs if the game has them.
std::vector<HideoutPtr> TrailAndLairs(const GameState& state);

/// The spaces that the chooser just before has picked, in the order picked. Marks the selection as read.
Task<std::vector<HideoutPtr>> TakePickedTrailSpaces(CardPlay play);

/// Turns the hideout's location face up, and shows Morvane if he stands there.
Task<> ExposeHideout(CardPlay play, HideoutPtr hideout);
}
