/*
 * Runs a call from QML under `Guarded`, within the target's task scope if it is a `Component`.
 */
#include "engine/objects/call_from_qml.h"

#include "engine/guarded.h"
#include "engine/objects/component.h"

namespace Crovask::Engine
{
void InvokeFromQml(QObject& object, const std::function<void()>& call)
{
    auto* component = qobject_cast<Component*>(&object);
    Guarded([&] { component ? component->Owned(call) : call(); });
}
}
