#pragma once

#include "engine/animation/keyframes.h"
#include "engine/animation/timeline.h"

#include <QQmlProperty>

namespace Crovask::Engine
{
/// Moves one property of an object: either `from` a value `to` another between `start` and `end`, or through `keys`.
/// With no `from` it sets out from whatever the property holds when the timeline begins, so nothing ever jumps.
class Track : public TimelineElement
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QObject*, target)
    Q_PROPERTY(QString property MEMBER _propertyName REQUIRED)
    CROVASK_PROPERTY(QVariant, from)
    CROVASK_PROPERTY(QVariant, to)
    CROVASK_PROPERTY(double, start)
    /// Left out, it is the end of the timeline.
    CROVASK_PROPERTY(double, end, -1)
    /// `[[seconds, value], ...]` in order of time.
    CROVASK_PROPERTY(QVariantList, keys)
    /// One of QML's `Easing` values.
    CROVASK_PROPERTY(int, easing, QEasingCurve::Linear)

public:
    using TimelineElement::TimelineElement;

    void Validate(const Timeline& timeline) const override;
    void Begin(Director& director) override;
    void Evaluate(Director& director, double time) override;

private:
    QQmlProperty Resolve() const;
    std::vector<Keyframe> Keyframes(const Timeline& timeline, const QQmlProperty& driven) const;

    QString _propertyName;
    QQmlProperty _driven;
    std::vector<Keyframe> _keyframes;
};
}
