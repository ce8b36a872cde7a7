#pragma once

#include "engine/input/action_state.h"
#include "engine/input/gamepads.h"

#include <QPointF>

#include <functional>

namespace Crovask::Engine
{
/// The pointer that a player's right stick moves. It acts on the screen exactly as the mouse does.
struct VirtualMouse
{
    /// In the design units of the stage.
    QPointF Position;
    double Speed = 1;
    bool Enabled = true;
};

/// One person's devices. The first player also has the keyboard.
class InputPlayer
{
public:
    explicit InputPlayer(int id) : IsPlaying(id == 0), _id(id) {}

    int Id() const { return _id; }
    const std::vector<Gamepad>& Gamepads() const { return _gamepads; }
    bool HasGamepad(int gamepadId) const;

    const ActionState& Action(InputAction action) const { return _actions.at(static_cast<size_t>(action)); }
    bool AnyButton(ButtonEvent event, Pole pole = Pole::Positive) const;

    /// Calls back in each frame in which the event holds, before any component updates.
    [[nodiscard]] Subscription Subscribe(InputAction action, ButtonEvent event, std::function<void()> callback,
                                         Pole pole = Pole::Positive);

    /// The game's own switch for whose turn it is. The layer reads every player regardless.
    bool IsPlaying;
    VirtualMouse Mouse;

private:
    friend class Input;

    void Update(const ActionValues& values, double deltaTime);

    int _id;
    std::vector<Gamepad> _gamepads;
    std::array<ActionState, InputActionCount> _actions;
    Event<> _updated;
    /// Shared with each callback for the cancel action, so its use count tells whether anyone listens.
    std::shared_ptr<const int> _cancelListeners = std::make_shared<int>();
};
}
