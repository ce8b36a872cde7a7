#pragma once

#include "game_screen/map/picking/location_selecting.h"
#include "state/map/connection_type.h"
#include "state/map/token_type.h"

#include <optional>
#include <string>

namespace Crovask::Gameplay
{
class PlayerContext;

/// A budget that stands for the piece's own allowance, or by rail for the tickets in the hunter's hand.
inline constexpr int OwnAllowance = -1;

struct MoveRequest
{
    int PlayerIdx;
    /// Either colour of railway means rail.
    ConnectionType TypeOfConnection;
    int MaxMovement = OwnAllowance;
    /// The budget on yellow lines, where it differs from `MaxMovement`.
    std::optional<int> MaxYellow{};
    /// Rules out the hunters' locations.
    bool Unoccupied = false;
    /// Without it, Morvane's move by road also offers the seas.
    bool MorvaneExclusiveRoadMode = false;
    /// The rules wait for this move, so the player cannot back out of it.
    bool CardSource = false;
    std::optional<NodeList> AllowedNodes{};
};

struct ChosenMove
{
    const CVKNode* Start;
    const CVKNode* Goal;
    ConnectionType Connection;
};

/// Everything that is answered on the map. A pick that the rules wait for cannot be cancelled, and keeps the screen on
/// its seat while it lasts; only a pick that a player started ends without an answer.
class MapPicks
{
public:
    explicit MapPicks(PlayerContext& context) : _context(context) {}

    /// One of the locations, or of all cities without a list. Null, at once, for an empty list.
    Task<const CVKNode*> PickCity(const Player& player, std::string purpose, std::optional<Locations> locations,
                                  TokenType tokenToPlace = TokenType::None);
    /// Any road or railway that is in neither list.
    Task<const CVKConnection*> PickConnection(const Player& player, std::string purpose, Connections excludedRoads,
                                              Connections excludedRails);
    /// Any city; null when the player backs out.
    Task<const CVKNode*> PickCityOrCancel(const Player& player, std::string purpose);
    /// Asks until a city is confirmed.
    Task<const CVKNode*> ChooseStartingLocation(int idx);

    /// Asks for a destination, walks the piece there, and asks again until the move is confirmed. The piece then stands
    /// on the goal, though the game state has not moved it yet. None when nothing is in reach or the player backs out.
    Task<std::optional<ChosenMove>> HandleLocationMovement(MoveRequest request);

    /// Ends the pick that a player started, if one waits on the map.
    void StopWaitingForSelectLocationIfRequired();
    /// Whether there is such a pick.
    bool CanCancel() const { return _cancellable.has_value(); }
    /// From the start of any pick until its answer is confirmed.
    bool IsPicking() const { return _picks > 0; }

    /// Puts a piece back where the game state has it.
    void PutBack(Player& player);

private:
    class Picking;

    Task<const CVKNode*> Answer(Task<const CVKNode*> pick, LocationSelecting::NodeSource source, bool cancellable);

    PlayerContext& _context;
    std::optional<LocationSelecting::NodeSource> _cancellable;
    int _picks = 0;
};
}
