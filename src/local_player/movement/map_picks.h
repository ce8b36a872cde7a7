#pragma once

#include "game_screen/map/picking/location_selecting.h"
#include "local_player/movement/routes.h"
#include "state/map/token_type.h"

#include <optional>
#include <string>

namespace Crovask::Gameplay
{
class PlayerContext;

/// Everything that is answered on the map. A pick that the rules wait for cannot be cancelled; only a pick that a
/// player started ends without an answer.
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
    bool CanCancel() const { return _cancellable && !_cancellable->IsCompleted(); }
    /// From the start of any pick until its answer is confirmed.
    bool IsPicking() const { return _picks > 0; }
    /// The seat whose pick was put aside for a look at another character; otherwise `NoSeat`.
    int InterruptedSeat() const;

private:
    class Picking;

    Task<const CVKNode*> AskDestination(Player& mover, MoveRequest request);
    template <typename Answer>
    Task<Answer> Await(const Player& player, Task<Answer> pick);
    LocationSelecting& Selecting() const;
    Task<bool> WalkAndConfirm(Player& mover, Route route);

    PlayerContext& _context;
    std::optional<LocationSelecting::NodeSource> _cancellable;
    int _picks = 0;
    int _askedSeat = NoSeat;
};
}
