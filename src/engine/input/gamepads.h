#pragma once

#include "engine/input/input_action.h"
#include "runtime/event.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Crovask::Engine
{
/// The value of each `InputAction`, by its number.
using ActionValues = std::array<double, InputActionCount>;

struct Gamepad
{
    int Id = 0;
    std::string Name;
};

/// The gamepads that are plugged in, and what their buttons and sticks mean. A machine whose pads cannot be read has
/// none.
class Gamepads
{
public:
    Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    /// Reads the devices, and raises the events below.
    void Poll();

    /// Adds what one pad asks for to `values`.
    void Read(int id, ActionValues& values) const;

    Event<const Gamepad&> Added;
    Event<const Gamepad&> Removing;

private:
    struct Device;

    void Open(int deviceIndex);
    void Close(int id);

    std::map<int, std::unique_ptr<Device>> _devices;
    bool _available = false;
};
}
