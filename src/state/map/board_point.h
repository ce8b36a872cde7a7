#pragma once

#include "state/fwd.h"

#include <cmath>

namespace Crovask::Core
{
/// A place on the board, or an offset, in board units. X grows eastwards and Y southwards.
struct BoardPoint
{
    float X = 0;
    float Y = 0;

    void Describe(Archive& archive);

    friend bool operator==(BoardPoint, BoardPoint) = default;
    friend BoardPoint operator+(BoardPoint a, BoardPoint b) { return {a.X + b.X, a.Y + b.Y}; }
    friend BoardPoint operator-(BoardPoint a, BoardPoint b) { return {a.X - b.X, a.Y - b.Y}; }
    friend BoardPoint operator*(BoardPoint point, float factor) { return {point.X * factor, point.Y * factor}; }
};

inline float Distance(BoardPoint a, BoardPoint b)
{
    const BoardPoint gap = b - a;
    return std::sqrt(gap.X * gap.X + gap.Y * gap.Y);
}

inline BoardPoint Lerp(BoardPoint from, BoardPoint to, float fraction)
{
    return from + (to - from) * fraction;
}
}
