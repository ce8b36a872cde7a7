#pragma once

#include "runtime/enum.h"

namespace Crovask::Symbols
{
/// The icons printed on combat cards. A hunter's card cancels Morvane's when it shows all of his card's icons.
enum class Icons
{
    None = 0,
    Fangs = 1 << 0,
    Strength = 1 << 1,
    Claws = 1 << 2,
    Mesmerize = 1 << 3,
    Plotting = 1 << 4,
    Bat = 1 << 5,
    Mist = 1 << 6,
};
CROVASK_FLAGS(Icons);
}
