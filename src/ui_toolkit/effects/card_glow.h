#pragma once

#include "engine/objects/component.h"

namespace Crovask::UI
{
/// A glow that lies on the card in focus. Without one it has no size.
class CardGlow : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CardGlowBase)

public:
    using Component::Component;

    Q_INVOKABLE void SetTarget(QQuickItem* target)
    {
        _currentTarget = target;
        const QRectF place = target ? target->mapRectToItem(parentItem(), target->boundingRect()) : QRectF();
        setPosition(place.topLeft());
        setSize(place.size());
    }

    /// The next card may have been selected before the last one reports this.
    Q_INVOKABLE void TargetDeselected(QQuickItem* target)
    {
        if (target == _currentTarget)
            SetTarget(nullptr);
    }

private:
    QPointer<QQuickItem> _currentTarget;
};
}
