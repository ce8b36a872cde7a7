/*
 * Supplies actions with a default seat check, text form and archived fields.
 */
#include "state/game_action.h"

namespace Crovask::Core::GameActions
{
void IGameAction::Validate(const GameState&) const
{
    // Passes -1 to 4, so an action may belong to no seat.
    Require(PlayerIdx >= NoSeat && PlayerIdx < SeatCount, "There is no seat {}", PlayerIdx);
}

std::string IGameAction::ToLongString(const GameState&) const
{
    return ToString();
}

std::string IGameAction::BaseToString() const
{
    // Dereferencing gives the derived action's type, followed by its seat.
    return fmt::format("{}:{}", ShortTypeName(typeid(*this)), PlayerIdx);
}

void IGameAction::Describe(Archive& archive)
{
    archive.Member("UID", UID);
    archive.Member("PlayerIdx", PlayerIdx);
}
}
