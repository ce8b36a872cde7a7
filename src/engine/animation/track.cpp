/*
 * Turns a track's `from` and `to`, or its `keys`, into one list of keyframes and writes a value
 * sampled from it to the target's property. Validate builds the list just to check it; Begin
 * builds the one that Evaluate samples, so Begin has to come first.
 */
#include "engine/animation/track.h"

#include "engine/animation/director.h"
#include "runtime/error.h"

#include <QJSValue>

#include <algorithm>

namespace Crovask::Engine
{
namespace
{
QVariant Unwrapped(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}
}

void Track::Validate(const Timeline& timeline) const
{
    const QQmlProperty driven = Resolve();
    Require(driven.isWritable(), "The timeline \"{}\" moves \"{}\", which its target lacks", timeline.name(),
            _propertyName);
    // Equal times pass. Without keys, this check also refuses a `start` of 2 with an `end` of 1.
    Require(std::ranges::is_sorted(Keyframes(timeline, driven), {}, &Keyframe::Time),
            "The keys of \"{}\" in the timeline \"{}\" are out of order", _propertyName, timeline.name());
}

void Track::Begin(Director& director)
{
    _driven = Resolve();
    // With neither keys nor `from`, this reads the property's present value, so it must happen
    // before Evaluate first writes to it.
    _keyframes = Keyframes(*director.Current(), _driven);
}

void Track::Evaluate(Director&, double time)
{
    _driven.write(Sample(_keyframes, time, QEasingCurve(static_cast<QEasingCurve::Type>(easing()))));
}

QQmlProperty Track::Resolve() const
{
    return {target(), _propertyName};
}

std::vector<Keyframe> Track::Keyframes(const Timeline& timeline, const QQmlProperty& driven) const
{
    std::vector<Keyframe> keyframes;
    for (const QVariant& key : *_keys)
    {
        const QVariantList pair = Unwrapped(key).toList();
        Require(pair.size() == 2, "A key of \"{}\" is not [seconds, value]", _propertyName);
        keyframes.push_back({pair[0].toDouble(), pair[1]});
    }
    // With `start` 1, no `end` and a timeline of 5 seconds, the two keyframes lie at 1 and 5.
    if (keyframes.empty())
        keyframes = {{start(), _from->isValid() ? from() : driven.read()},
                     {end() < 0 ? timeline.duration() : end(), to()}};

    for (Keyframe& keyframe : keyframes)
    {
        keyframe.Value = Unwrapped(keyframe.Value);
        // Converts in place, so the keyframes that are sampled already have the property's own
        // type.
        Require(keyframe.Value.convert(driven.propertyMetaType()),
                "A value in the timeline \"{}\" is missing or does not suit \"{}\"", timeline.name(), _propertyName);
    }
    return keyframes;
}
}
