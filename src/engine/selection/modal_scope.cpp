/*
 * Keeps a scope's pointer handling and its place in the selection's stack in step with its modal
 * property and enabled state.
 */
#include "engine/selection/modal_scope.h"

#include "engine/selection/selection.h"

namespace Crovask::Engine
{
ModalScope::ModalScope(QQuickItem* parent) : Component(parent)
{
    connect(this, &ModalScope::modalChanged, this, &ModalScope::Refresh);
}

void ModalScope::Refresh()
{
    // This may run again with the same outcome; PushModal and RemoveModal ignore the repeat.
    const bool blocking = modal() && IsEnabled();
    setAcceptedMouseButtons(blocking ? Qt::AllButtons : Qt::NoButton);
    setAcceptHoverEvents(blocking);
    if (blocking)
        Selection::Current().PushModal(*this);
    else
        Selection::Current().RemoveModal(*this);
}
}
