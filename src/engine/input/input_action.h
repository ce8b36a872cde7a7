#pragma once

#include <optional>
#include <string_view>

namespace Crovask::Engine
{
/// What a player can ask for, whatever the device. Axes run from -1 to 1; positive is right, up and nearer.
enum class InputAction
{
    UIHorizontal,
    UIVertical,
    UISubmit,
    UICancel,
    UIScrollX,
    UIScrollY,
    CursorX,
    CursorY,
    CursorClick,
    Zoom,
    PreviousPage,
    NextPage,
    Inspect,
    Alternate,
    Pause = 14
};

inline constexpr int InputActionCount = 15;

std::optional<InputAction> FindInputAction(std::string_view name);

/// What has to happen to an action, taken as a button, for a query or a callback.
enum class ButtonEvent
{
    Pressed,
    JustPressed,
    JustReleased,
    /// The second of two presses in quick succession.
    DoublePressed,
    JustDoublePressed,
    DoublePressJustReleased,
    ShortPressed,
    JustShortPressed,
    ShortPressJustReleased,
    LongPressed,
    JustLongPressed,
    LongPressJustReleased,
    /// When pressed, and then again and again while held.
    Repeating
};

/// Which side of an axis counts as the button.
enum class Pole
{
    Positive,
    Negative
};
}
