#pragma once

#include <string>

namespace Crovask::Gameplay
{
class PlayerContext;

/// The line that tells whose turn it is and what is asked. It says nothing that the holder may not know.
struct TurnStatus
{
    /// `NoSeat` when the line is about nobody.
    int Seat;
    std::string Text;
};

/// While the viewed seat's bar is shown.
TurnStatus StatusOfTurn(const PlayerContext& context, bool choosesWayToTravel);
/// At any other time.
TurnStatus StatusOfGame(const PlayerContext& context);
}
