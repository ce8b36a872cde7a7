#pragma once

#include <array>
#include <vector>

namespace Crovask::Core::AI
{
/// A designer's response curve: straight lines between its keys, level before the first and after the last.
struct Curve
{
    /// Pairs of input and value.
    std::vector<std::array<float, 2>> Keys;

    /// There is a key, and the inputs strictly rise. Only such a curve may be evaluated.
    bool IsValid() const;
    float Evaluate(float input) const;
};
}
