#pragma once

#include "engine/input/input_action.h"

#include <array>
#include <limits>

namespace Crovask::Engine
{
/// One action of one player as of this frame: an axis, and a button on each of its sides.
class ActionState
{
public:
    void Update(double raw, double deltaTime);

    /// With the dead zone of a stick taken out.
    double Axis() const;
    double AxisPrev() const;
    double AxisRaw() const { return _raw; }
    double AxisRawPrev() const { return _previousRaw; }

    /// Seconds for which the axis has been off its rest, or at it; the other of the two is 0.
    double TimeActive() const { return Axis() != 0 ? _timeUnchanged : 0; }
    double TimeInactive() const { return Axis() == 0 ? _timeUnchanged : 0; }

    bool Is(ButtonEvent event, Pole pole = Pole::Positive) const;
    bool WasPressed(Pole pole = Pole::Positive) const { return Side(pole).WasDown; }

private:
    struct Button
    {
        void Update(bool down, double deltaTime);
        bool JustHeldFor(double seconds) const { return Down && HeldBefore < seconds && Held >= seconds; }

        bool Down = false;
        bool WasDown = false;
        bool Doubled = false;
        /// Seconds since the latest press began; they stop at its release.
        double Held = 0;
        double HeldBefore = 0;
        double SincePress = std::numeric_limits<double>::infinity();
    };

    const Button& Side(Pole pole) const { return _sides.at(static_cast<size_t>(pole)); }

    std::array<Button, 2> _sides;
    double _raw = 0;
    double _previousRaw = 0;
    double _timeUnchanged = 0;
};
}
