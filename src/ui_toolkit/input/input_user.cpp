/*
 * Reads a player's actions through the active flag: polling goes through Action or checks the flag
 * itself, and subscribed callbacks check it each time they fire.
 */
#include "ui_toolkit/input/input_user.h"

namespace Crovask::UI
{
using namespace Engine;

Subscription IInputUser::AddInputEventDelegate(std::function<void()> callback, ButtonEvent event,
                                               InputAction action) const
{
    // Holds the player and not the user, so the player must outlive the subscription. The flag is
    // read at each event, so deactivating a user needs no new subscription.
    return Player().Subscribe(action, event, [&player = Player(), callback = std::move(callback)] {
        if (player.IsPlaying)
            callback();
    });
}

const ActionState& IInputUser::Action(InputAction action) const
{
    // Static because a reference to it is returned; all inactive users share it.
    static const ActionState atRest;
    return IsActive() ? Player().Action(action) : atRest;
}

bool IInputUser::GetAnyButton(ButtonEvent event, Pole pole) const
{
    return IsActive() && Player().AnyButton(event, pole);
}

bool IInputUser::GetButtonEvent(InputAction action, ButtonEvent event, Pole pole) const
{
    return Action(action).Is(event, pole);
}
}
