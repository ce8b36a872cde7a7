/*
 * Names a rail ticket's two numbers for the archive, after the base card's members.
 */
#include "cards/definitions/rail_ticket_data.h"

#include "runtime/archive.h"

namespace Crovask::Core::Cards
{
void RailTicketData::Describe(Archive& archive)
{
    CardData::Describe(archive);
    archive.Member("WhiteNumber", WhiteNumber);
    archive.Member("YellowNumber", YellowNumber);
}
}
