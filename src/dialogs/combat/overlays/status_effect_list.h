#pragma once

#include "cards/card_rules.h"
#include "dialogs/cards/card_list.h"
#include "engine/objects/property.h"

#include <QQuickItem>

namespace Crovask::Gameplay
{
using namespace Core;

/// The status effects that one button of the board stands for, in the order added.
class StatusEffectList : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// Those of the cards that laid the effects.
    CROVASK_PROPERTY(QStringList, emblems)

public:
    using QQuickItem::QQuickItem;

    void Add(StatusEffectPtr effectInstance);
    void Remove(const StatusEffectPtr& effectInstance);
    void Clear();

    /// Each effect's source card, with what the effect does.
    CardTextList Captioned() const;

private:
    void Publish();

    std::vector<StatusEffectPtr> _effects;
};
}
