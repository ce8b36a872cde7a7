/*
 * Finds the two keys around a time and blends their values by the eased share of the way between
 * them.
 */
#include "engine/animation/keyframes.h"

#include <QColor>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace Crovask::Engine
{
namespace
{
QColor Blend(const QColor& from, const QColor& to, double share)
{
    const auto channel = [=](float first, float last) {
        // An easing curve may overshoot: from 0.5 to 1 at a share of 1.1 gives 1.05, which is no
        // valid channel.
        return std::clamp(std::lerp(first, last, static_cast<float>(share)), 0.0F, 1.0F);
    };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

QVariant Blend(const QVariant& from, const QVariant& to, double share)
{
    switch (to.typeId())
    {
    case QMetaType::Double:
    case QMetaType::Float: return std::lerp(from.toDouble(), to.toDouble(), share);
    // Rounded, not cut off: halfway from 0 to 5 gives 3.
    case QMetaType::Int: return qRound(std::lerp(from.toDouble(), to.toDouble(), share));
    case QMetaType::QColor: return Blend(from.value<QColor>(), to.value<QColor>(), share);
    case QMetaType::QPointF: return from.toPointF() + (to.toPointF() - from.toPointF()) * share;
    default: return from;
    }
}
}

QVariant Sample(std::span<const Keyframe> keys, double time, const QEasingCurve& easing)
{
    if (keys.empty())
        return {};
    // The first key later than `time`, so a key exactly at `time` already counts as reached. Hence
    // the divisor below is above zero even when keys share a time. With keys at 1 and 3, time 1.5
    // gives a share of 0.25.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::Time);
    if (next == keys.begin())
        return next->Value;
    const Keyframe& previous = *std::prev(next);
    if (next == keys.end())
        return previous.Value;
    const double share = (time - previous.Time) / (next->Time - previous.Time);
    return Blend(previous.Value, next->Value, easing.valueForProgress(share));
}
}
