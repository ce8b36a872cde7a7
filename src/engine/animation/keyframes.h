#pragma once

#include <QEasingCurve>
#include <QVariant>

#include <span>

namespace Crovask::Engine
{
struct Keyframe
{
    double Time = 0;
    QVariant Value;
};

/// The value at `time` of keys in order of time; the first and the last hold outside them. Numbers, colours and points
/// are blended, each stretch along `easing`. Anything else changes when its key is reached.
QVariant Sample(std::span<const Keyframe> keys, double time, const QEasingCurve& easing = {});
}
