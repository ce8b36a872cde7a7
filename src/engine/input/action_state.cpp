/*
 * Turns one raw value a frame into an axis without its dead zone and two buttons, one for each
 * side. Update must run once a frame, since the events that have just happened are found by
 * comparing this frame with the one before. Queries change nothing and can be repeated freely.
 */
#include "engine/input/action_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Crovask::Engine
{
namespace
{
constexpr double DeadZone = 0.2;
constexpr double ButtonThreshold = 0.5;
constexpr double DoublePressWindow = 0.3;
constexpr double ShortPress = 0.25;
constexpr double LongPress = 1.0;
constexpr double RepeatDelay = 0.4;
constexpr double RepeatInterval = 0.1;

// Stretches what lies beyond the dead zone to the full range, so that the axis does not jump at
// its edge: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -1 stays -1.
double WithoutDeadZone(double raw)
{
    return std::abs(raw) <= DeadZone ? 0 : std::copysign((std::abs(raw) - DeadZone) / (1 - DeadZone), raw);
}

// Counts the repeats due so far, without the press itself: 0.65 seconds give 1 + 2 = 3.
int RepeatsAfter(double held)
{
    return held < RepeatDelay ? 0 : 1 + static_cast<int>((held - RepeatDelay) / RepeatInterval);
}
}

void ActionState::Button::Update(bool down, double deltaTime)
{
    WasDown = std::exchange(Down, down);
    SincePress += deltaTime;
    HeldBefore = Held;
    if (Down && !WasDown)
    {
        // A third quick press is not doubled again but can open a new pair. The window runs from
        // the start of one press to the start of the next.
        Doubled = !Doubled && SincePress <= DoublePressWindow;
        SincePress = Held = HeldBefore = 0;
    }
    else if (Down)
    {
        Held += deltaTime;
    }
}

void ActionState::Update(double raw, double deltaTime)
{
    _previousRaw = std::exchange(_raw, std::clamp(raw, -1.0, 1.0));
    // Starts over when the axis leaves its rest or returns to it; a swing straight from -1 to 1
    // does not reset it.
    _timeUnchanged = ((Axis() == 0) == (AxisPrev() == 0) ? _timeUnchanged : 0) + deltaTime;
    _sides[0].Update(_raw >= ButtonThreshold, deltaTime);
    _sides[1].Update(_raw <= -ButtonThreshold, deltaTime);
}

double ActionState::Axis() const
{
    return WithoutDeadZone(_raw);
}

double ActionState::AxisPrev() const
{
    return WithoutDeadZone(_previousRaw);
}

bool ActionState::Is(ButtonEvent event, Pole pole) const
{
    const Button& button = Side(pole);
    const bool pressed = button.Down && !button.WasDown;
    const bool released = !button.Down && button.WasDown;
    switch (event)
    {
    case ButtonEvent::Pressed: return button.Down;
    case ButtonEvent::JustPressed: return pressed;
    case ButtonEvent::JustReleased: return released;
    case ButtonEvent::DoublePressed: return button.Down && button.Doubled;
    case ButtonEvent::JustDoublePressed: return pressed && button.Doubled;
    case ButtonEvent::DoublePressJustReleased: return released && button.Doubled;
    case ButtonEvent::ShortPressed: return button.Down && button.Held >= ShortPress;
    case ButtonEvent::JustShortPressed: return button.JustHeldFor(ShortPress);
    // Held keeps its value after the release, which makes this test possible. A release after 1.2
    // seconds counts as short and as long.
    case ButtonEvent::ShortPressJustReleased: return released && button.Held >= ShortPress;
    case ButtonEvent::LongPressed: return button.Down && button.Held >= LongPress;
    case ButtonEvent::JustLongPressed: return button.JustHeldFor(LongPress);
    case ButtonEvent::LongPressJustReleased: return released && button.Held >= LongPress;
    case ButtonEvent::Repeating:
        // However many repeats fall due within one long frame, they count as one.
        return pressed || (button.Down && RepeatsAfter(button.Held) > RepeatsAfter(button.HeldBefore));
    }
    return false;
}
}
