/*
 * Plugs an SDL virtual joystick in for the object's lifetime and turns test input into its button
 * and axis states, stepping the screen after each change so that a frame follows it.
 */
#include "support/screen/virtual_pad.h"

#include "support/screen/screen.h"

#include <SDL.h>

namespace Crovask::Tests
{
VirtualPad::VirtualPad(Screen& screen)
    : _screen(screen),
      _joystick(SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                           SDL_CONTROLLER_BUTTON_MAX, 0)))
{
    Require(_joystick != nullptr, "Cannot plug in a virtual pad: {}", SDL_GetError());
    _screen.Step();
}

VirtualPad::~VirtualPad()
{
    // The id is read before the close, which ends the handle's use; detaching takes a device
    // index, so the loop looks up the one that has this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
    SDL_JoystickClose(_joystick);
    for (int device = 0; device < SDL_NumJoysticks(); ++device)
        if (SDL_JoystickGetDeviceInstanceID(device) == id)
            SDL_JoystickDetachVirtual(device);
    _screen.Step();
}

void VirtualPad::Press(SDL_GameControllerButton button)
{
    Hold(button, true);
    Hold(button, false);
}

void VirtualPad::Hold(SDL_GameControllerButton button, bool down)
{
    SDL_JoystickSetVirtualButton(_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    _screen.Step();
}

void VirtualPad::Tilt(SDL_GameControllerAxis axis, double value)
{
    // A trigger's 0 to 1 is stretched over the full axis: 0 gives -32767, 0.5 gives 0 and 1 gives
    // 32767.
    const bool isTrigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const double travel = isTrigger ? value * 2 - 1 : value;
    SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(travel * SDL_JOYSTICK_AXIS_MAX));
    _screen.Step();
}
}
