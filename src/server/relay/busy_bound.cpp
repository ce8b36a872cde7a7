#include "server/relay/busy_bound.h"

#include <algorithm>

namespace Crovask::Server::Relay
{
BusyBound::BusyBound(double least, double most) : _least(least), _most(std::max(least, most)), _value(least) {}

void BusyBound::Observe(Window window)
{
    if (window.Late > Late)
        _value -= Step;
    // Only a window spent near the bound says what the core does there: on an idle thread, running on time tells
    // nothing of how it would run at nine tenths.
    else if (window.LateNearBound && *window.LateNearBound <= OnTime)
        _value += Step;
    else if (window.PeakShare < _value * WellBelow)
        _value -= Step / 2;
    _value = std::clamp(_value, _least, _most);
}
}
