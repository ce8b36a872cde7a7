/*
 * Feeds a frame's values to the player's actions and answers queries about them. Callbacks hang on
 * `_updated`, which Input raises after the update, so they see the new state.
 */
#include "engine/input/input_player.h"

#include <algorithm>

namespace Crovask::Engine
{
bool InputPlayer::HasGamepad(int gamepadId) const
{
    return std::ranges::find(_gamepads, gamepadId, &Gamepad::Id) != _gamepads.end();
}

bool InputPlayer::AnyButton(ButtonEvent event, Pole pole) const
{
    return std::ranges::any_of(_actions, [=](const ActionState& action) { return action.Is(event, pole); });
}

Subscription InputPlayer::Subscribe(InputAction action, ButtonEvent event, std::function<void()> callback, Pole pole)
{
    // For the cancel action the callback carries a share of `_cancelListeners`, for others null.
    // It also captures `this`, so the player must stay where it is in memory.
    return _updated.Subscribe([this, action, event, pole, callback = std::move(callback),
                               listening = action == InputAction::UICancel ? _cancelListeners : nullptr] {
        if (Action(action).Is(event, pole))
            callback();
    });
}

void InputPlayer::Update(const ActionValues& values, double deltaTime)
{
    for (size_t action = 0; action < _actions.size(); ++action)
        _actions[action].Update(values[action], deltaTime);
}
}
