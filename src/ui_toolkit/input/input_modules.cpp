/*
 * Drives the virtual mice and the scrolling by gamepad. Initialize gives every player's mouse its
 * enabled state and stored speed. After that Tick watches for touches and button presses, and
 * shows or hides the pointer graphic as the player changes from one to the other. The scroll
 * module is separate and passes the scroll axes to the selection once per tick.
 */
#include "ui_toolkit/input/input_modules.h"

#include "app/platform/application.h"
#include "app/storage/player_prefs.h"
#include "engine/input/input.h"
#include "engine/selection/selection.h"

namespace Crovask::UI
{
using namespace Engine;

void VirtualCursorInputModule::Initialize()
{
    SetVirtualPointerGraphicActive(EnableVirtualCursor());
    // Asked before the loop, because SetPointerSpeed writes this key and it would then be found
    // each time.
    const bool stored = _playerPrefs.HasKey(PointerSpeedPrefKey);
    const float speed = _playerPrefs.GetFloat(PointerSpeedPrefKey, DefaultPointerSpeed);
    for (InputPlayer& player : Input::Current().Players())
    {
        player.Mouse.Enabled = EnableVirtualCursor();
        SetPointerSpeed(player.Id(), speed);
    }
    // Saves only when the loop has just written the speed for the first time.
    if (!stored)
        _playerPrefs.Save();
}

void VirtualCursorInputModule::Tick()
{
    const auto pressed = [](Pole pole) { return MainPlayer().AnyButton(ButtonEvent::JustPressed, pole); };
    // Touch comes first: while a finger is down, a button press does not bring the pointer back.
    if (Input::Current().TouchCount() > 0)
    {
        _isControllerActive = false;
        SetVirtualPointerGraphicActive(false);
    }
    else if (!_isControllerActive && (pressed(Pole::Positive) || pressed(Pole::Negative)))
    {
        // Set so that the event is raised once for each change and not for every press. The flag
        // starts out true, so the first press of a session raises nothing unless a touch came
        // before it.
        _isControllerActive = true;
        SetVirtualPointerGraphicActive(EnableVirtualCursor());
        ControllerInputActive.Raise();
    }
    // On these platforms the first player's pointer is put back to the origin on every tick.
    if (ResetCursorPosition())
        MainPlayer().Mouse.Position = {};
}

bool VirtualCursorInputModule::EnableVirtualCursor()
{
    return App::PlatformInfo().IsStandalone();
}

bool VirtualCursorInputModule::ResetCursorPosition()
{
    const App::PlatformInfo platform;
    return platform.IsMobile() || platform.GetPlatform() == App::RuntimePlatform::Switch;
}

InputPlayer& VirtualCursorInputModule::MainPlayer()
{
    return Input::Current().Player(0);
}

void VirtualCursorInputModule::SetVirtualPointerGraphicActive(bool active)
{
    Input::Current().Cursor().SetGraphicActive(active);
}

void VirtualCursorInputModule::ToggleUINavigationEvents(bool enabled)
{
    Selection::Current().SendNavigationEvents = enabled;
}

void VirtualCursorInputModule::SetInputEnabled(bool enabled)
{
    // Navigation and pointer are switched together, so neither buttons nor pointer are left on
    // alone.
    ToggleUINavigationEvents(enabled);
    Input::Current().PointerEnabled = enabled;
}

VirtualMouse* VirtualCursorInputModule::GetMouseForPlayer(int playerIndex)
{
    return playerIndex >= 0 && playerIndex < Input::PlayerCount ? &Input::Current().Player(playerIndex).Mouse : nullptr;
}

QPointF VirtualCursorInputModule::GetPointerScreenPosition(int playerIndex)
{
    return MouseOrStill(playerIndex).Position;
}

double VirtualCursorInputModule::GetPointerSpeed(int playerIndex)
{
    return MouseOrStill(playerIndex).Speed;
}

void VirtualCursorInputModule::SetPointerSpeed(int playerIndex, float speed)
{
    VirtualMouse* mouse = GetMouseForPlayer(playerIndex);
    // Nothing is stored for an index without a player.
    if (!mouse)
        return Log::Warning("attempted to set speed for null player mouse");
    mouse->Speed = speed;
    // One key serves all players, so the speed set last is what the next Initialize gives to each
    // of them.
    _playerPrefs.SetFloat(PointerSpeedPrefKey, speed);
}

VirtualMouse VirtualCursorInputModule::MouseOrStill(int playerIndex)
{
    if (const VirtualMouse* mouse = GetMouseForPlayer(playerIndex))
        return *mouse;
    Log::Warning("no mouse found for player with index: {}", playerIndex);
    // The getters thus have a value to read for a bad index: the default position and a speed of
    // 0.
    return {.Speed = 0};
}

void GamepadScrollInputModule::Tick() const
{
    const Input& input = Input::Current();
    // Nothing is sent while both axes are at zero.
    if (const QPointF delta(input.Axis(InputAction::UIScrollX), input.Axis(InputAction::UIScrollY)); !delta.isNull())
        Selection::Current().Scroll(delta);
}
}
