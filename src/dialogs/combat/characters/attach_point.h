#pragma once

#include "engine/objects/property.h"

#include <QQuickItem>

namespace Crovask::Gameplay
{
/// A place in the hunters' rank. It has the same parent as the containers that stand on it.
class CombatBoardHunterAttachPoint : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// Counted from the top. Neighbouring hunters stand two apart.
    CROVASK_REQUIRED(int, verticalOrderIndex)
    /// The order in which places are taken: the even ones by an even number of hunters, the odd ones by an odd number.
    CROVASK_REQUIRED(int, centreOrderIndex)

public:
    using QQuickItem::QQuickItem;
};
}
