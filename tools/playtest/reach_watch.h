#pragma once

#include "playtest/sight.h"

#include <QPointer>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Crovask::Playtest
{
/// Watches for controls that are offered, wholly shown, and yet lie outside the window, where no pointer can reach
/// them: a button below the bottom edge, a card that runs off it. A control that only passes outside, as one that
/// slides in does, is not counted, for it counts only once it has stood still there; nor one that a scrolling view
/// holds out of its sight, which scrolling brings back, nor a place on the map, which panning brings back.
class ReachWatch
{
public:
    /// How long, in seconds of the game's clock, a control must stand still out of reach to count.
    static constexpr double Patience = 0.25;

    /// The controls that have now stayed out of reach for `Patience`, each told once, as "Dialog/control at x, y".
    std::vector<std::string> Look(const Sight& sight, double now);

private:
    struct Out
    {
        double Since = 0;
        QRectF Where;
    };

    std::map<QPointer<Engine::Selectable>, Out> _out;
    std::set<std::string> _told;
};

/// Whether the middle of the control lies outside the window, though no view that clips or pans its content holds it
/// there.
bool IsOutOfReach(const Engine::Selectable& control);
}
