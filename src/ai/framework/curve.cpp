/*
 * Checks and reads response curves, blending linearly between the two keys around the input.
 */
#include "ai/framework/curve.h"

#include <algorithm>
#include <cmath>

namespace Crovask::Core::AI
{
namespace
{
float InputOf(const std::array<float, 2>& key)
{
    return key[0];
}
}

bool Curve::IsValid() const
{
    // Looks for a neighbouring pair that fails to rise; finding none means the order is strict.
    return !Keys.empty() && std::ranges::adjacent_find(Keys, std::greater_equal{}, InputOf) == Keys.end();
}

float Curve::Evaluate(float input) const
{
    // Finds the first key beyond the input. With keys (0, 1) and (0.5, 0.2), an input of 0.25 lies
    // halfway and gives 0.6.
    const auto next = std::ranges::upper_bound(Keys, input, {}, InputOf);
    if (next == Keys.begin())
        return Keys.front()[1];
    if (next == Keys.end())
        return Keys.back()[1];

    const auto [fromInput, fromValue] = *std::prev(next);
    const auto [toInput, toValue] = *next;
    return std::lerp(fromValue, toValue, (input - fromInput) / (toInput - fromInput));
}
}
