/*
 * Checks one `Sight` after another for controls that rest outside the window. Each look builds its
 * table anew from the previous one, so a control that is missing, faded or back inside for a
 * single look starts its wait from zero. The looks must share one clock that runs forward.
 */
#include "playtest/reach_watch.h"

#include "engine/objects/objects.h"
#include "engine/stage.h"

#include <fmt/format.h>

namespace Crovask::Playtest
{
bool IsOutOfReach(const Engine::Selectable& control)
{
    // The map's places and regions come into the window as the map is panned.
    if (IsPartOf(control, QLatin1String("PanZoomCamera")))
        return false;
    const QQuickItem& root = Engine::Stage::Current().Root();
    const QPointF middle = Engine::StageRect(control).center();
    for (const QQuickItem* above = control.parentItem(); above && above != &root; above = above->parentItem())
        if (above->clip() && !Engine::StageRect(*above).contains(middle))
            return false;
    // A middle right on the edge is still inside: in 1600 by 900, one at y 900 passes and one at
    // 901 does not.
    return !QRectF(0, 0, root.width(), root.height()).contains(middle);
}

std::vector<std::string> ReachWatch::Look(const Sight& sight, double now)
{
    std::map<QPointer<Engine::Selectable>, Out> out;
    std::vector<std::string> found;
    for (Engine::Selectable* control : sight.Available())
    {
        if (!IsFullyShown(*control) || !IsOutOfReach(*control))
            continue;
        const QRectF where = Engine::StageRect(*control);
        const auto known = _out.find(control);
        const bool stands = known != _out.end() && known->second.Where == where;
        // A move or resize restarts the wait; resting since 10, a control counts from 10.25 on.
        const Out& seen = out.emplace(control, Out{stands ? known->second.Since : now, where}).first->second;
        if (now - seen.Since < Patience)
            continue;
        const std::string name = Describe(*control);
        // Remembered by description, so a second control that reads the same is passed over.
        if (!_told.insert(name).second)
            continue;
        const QQuickItem& root = Engine::Stage::Current().Root();
        found.push_back(fmt::format("{} lies outside the window, its middle at {:.0f}, {:.0f} of {:.0f} by {:.0f}",
                                    name, where.center().x(), where.center().y(), root.width(), root.height()));
    }
    _out = std::move(out);
    return found;
}
}
