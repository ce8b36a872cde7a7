#pragma once

#include "actions/movement/move_action.h"

#include <memory>

namespace Crovask::Core::GameActions
{
/// A hunter's move, of the class that goes with the connection. Only a journey by rail can use a ticket.
std::shared_ptr<MoveAction> MoveBy(ConnectionType type, int seat, int from, int to, bool useRailTicket,
                                   bool recordAction);
}
