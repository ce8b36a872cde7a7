#pragma once

#include <SDL_gamecontroller.h>

namespace Crovask::Tests
{
class Screen;

/// A gamepad that is plugged in while this lives. Each change is followed by a frame.
class VirtualPad
{
public:
    explicit VirtualPad(Screen& screen);
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad();

    void Press(SDL_GameControllerButton button);
    void Hold(SDL_GameControllerButton button, bool down);

    /// From -1 to 1, where down is positive; a trigger runs from 0 to 1.
    void Tilt(SDL_GameControllerAxis axis, double value);

private:
    Screen& _screen;
    SDL_Joystick* _joystick;
};
}
