/*
 * Opens and closes SDL's game controllers as they come and go, and adds their buttons and axes to
 * the action values by way of two binding tables. Poll drains SDL's event queue and raises Added
 * and Removing; Read accepts an id from the one event until the other. If SDL's controller support
 * fails to start, Poll does nothing and no device is opened.
 */
#include "engine/input/gamepads.h"

#include "runtime/log.h"

#include <SDL.h>

namespace Crovask::Engine
{
namespace
{
template <typename Control>
struct Binding
{
    Control Source;
    InputAction Action;
    double Sign = 1;
};

// One button may feed several actions: the right shoulder both turns the page and scrolls
// sideways. The sign chooses the side of the action's axis.
constexpr Binding<SDL_GameControllerButton> ButtonBindings[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputAction::UIHorizontal, -1},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputAction::UIHorizontal},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, InputAction::UIVertical},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputAction::UIVertical, -1},
    {SDL_CONTROLLER_BUTTON_A, InputAction::UISubmit},
    {SDL_CONTROLLER_BUTTON_B, InputAction::UICancel},
    {SDL_CONTROLLER_BUTTON_X, InputAction::Alternate},
    {SDL_CONTROLLER_BUTTON_Y, InputAction::Inspect},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, InputAction::CursorClick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputAction::PreviousPage},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputAction::NextPage},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputAction::UIScrollX, -1},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputAction::UIScrollX},
    {SDL_CONTROLLER_BUTTON_START, InputAction::Pause},
};

// SDL's stick axes grow downwards while an action's positive side is up, hence the -1 for the
// vertical ones. The two triggers share an axis, so pressing both equally cancels out.
constexpr Binding<SDL_GameControllerAxis> AxisBindings[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, InputAction::UIHorizontal},
    {SDL_CONTROLLER_AXIS_LEFTY, InputAction::UIVertical, -1},
    {SDL_CONTROLLER_AXIS_RIGHTX, InputAction::CursorX},
    {SDL_CONTROLLER_AXIS_RIGHTY, InputAction::CursorY, -1},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, InputAction::UIScrollY},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, InputAction::UIScrollY, -1},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, InputAction::Zoom, -1},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, InputAction::Zoom},
};
}

struct Gamepads::Device
{
    Gamepad Description;
    // The deleter closes the controller, so erasing a device from the map is enough to let it go.
    std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)> Controller;
};

Gamepads::Gamepads()
{
    // The window is not SDL's, so to SDL the game is always in the background; nor are the signals its business.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    _available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_available)
        Log::Warning("Gamepads are unavailable: {}", SDL_GetError());
}

Gamepads::~Gamepads()
{
    // The controllers have to be closed while the subsystem still runs.
    _devices.clear();
    if (_available)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Poll()
{
    SDL_Event event;
    while (_available && SDL_PollEvent(&event) != 0)
    {
        // For an added device `which` is an index into SDL's present list; for a removed one it is
        // the lasting instance id. The two are not interchangeable, so Open translates the index
        // first.
        if (event.type == SDL_CONTROLLERDEVICEADDED)
            Open(event.cdevice.which);
        else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
            Close(event.cdevice.which);
    }
}

void Gamepads::Read(int id, ActionValues& values) const
{
    // Throws for an id that is not open.
    SDL_GameController* controller = _devices.at(id)->Controller.get();
    for (const auto& [button, action, sign] : ButtonBindings)
        values.at(static_cast<size_t>(action)) += sign * SDL_GameControllerGetButton(controller, button);
    // Contributions add up and may leave the range from -1 to 1: a full stick and the D-pad
    // together give 2. ActionState::Update clamps the sum.
    for (const auto& [axis, action, sign] : AxisBindings)
        values.at(static_cast<size_t>(action)) +=
            sign * SDL_GameControllerGetAxis(controller, axis) / SDL_JOYSTICK_AXIS_MAX;
}

void Gamepads::Open(int deviceIndex)
{
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device that is already open, or that fails to open, ends here without an event.
    SDL_GameController* controller = _devices.contains(id) ? nullptr : SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const char* name = SDL_GameControllerName(controller);
    _devices[id] = std::make_unique<Device>(Device{{id, name ? name : ""}, {controller, &SDL_GameControllerClose}});
    Added.Raise(_devices[id]->Description);
}

void Gamepads::Close(int id)
{
    // The device leaves the map before the event, so Read no longer finds it, but the extracted
    // node keeps it open until the listeners have returned.
    if (const auto device = _devices.extract(id))
        Removing.Raise(device.mapped()->Description);
}
}
