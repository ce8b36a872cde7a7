/*
 * Picks the move class for a connection: road and sea have their own, and any other value falls
 * through to rail, which alone receives the type and the ticket flag.
 */
#include "actions/movement/move_by.h"

#include "actions/movement/move_by_rail.h"

namespace Crovask::Core::GameActions
{
std::shared_ptr<MoveAction> MoveBy(ConnectionType type, int seat, int from, int to, bool useRailTicket,
                                   bool recordAction)
{
    if (type == ConnectionType::Road)
        return std::make_shared<MoveByRoad>(seat, from, to, recordAction);
    if (type == ConnectionType::Sea)
        return std::make_shared<MoveBySea>(seat, from, to, recordAction);
    return std::make_shared<MoveByRail>(seat, from, to, type, useRailTicket, recordAction);
}
}
