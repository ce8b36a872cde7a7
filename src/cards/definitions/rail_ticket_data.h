/*
 * Holds the two numbers of a rail ticket and adds them on demand.
 */
#pragma once

#include "cards/card_data.h"

namespace Crovask::Core::Cards
{
class RailTicketData : public CardData
{
public:
    int WhiteNumber = 0;
    int YellowNumber = 0;

    int Sum() const { return WhiteNumber + YellowNumber; }

    void Describe(Archive& archive) override;
};
}
