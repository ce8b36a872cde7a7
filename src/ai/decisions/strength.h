#pragma once

namespace Crovask::Core::AI
{
/// Morvane's measure of prey: hunters who would still have less health than he with half as much again.
constexpr bool IsOutmatched(int huntersHealth, int morvaneHealth)
{
    return huntersHealth * 3 < morvaneHealth * 2;
}
}
