/*
 * Hands QML the stage's scale, read afresh at each call, and announces changes of the root's
 * scale.
 */
#include "engine/view/stage_view.h"

#include "engine/stage.h"

#include <QQuickItem>

namespace Crovask::Engine
{
StageView::StageView(QObject* parent) : QObject(parent)
{
    connect(&Stage::Current().Root(), &QQuickItem::scaleChanged, this, &StageView::scaleChanged);
}

double StageView::Scale() const
{
    return Stage::Current().Scale();
}
}
