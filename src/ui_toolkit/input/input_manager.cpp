/*
 * Ties one user to each engine player and keeps the users' connected flags in step with the
 * gamepads. Initialize must run first, as every lookup reads the list that it fills. Gamepad
 * events and the pads found at start-up take the same path, which updates the user and then raises
 * the matching InputEvents notice.
 */
#include "ui_toolkit/input/input_manager.h"

#include "engine/input/input.h"

namespace Crovask::UI
{
using namespace Engine;

void InputManager::Initialize()
{
    Input& input = Input::Current();
    _subscriptions +=
        input.GamepadConnected.Subscribe([this](const Gamepad& pad) { SetPlayerForControllerConnected(pad, true); });
    _subscriptions += input.GamepadDisconnecting.Subscribe(
        [this](const Gamepad& pad) { SetPlayerForControllerConnected(pad, false); });

    // The users must exist before the loop below, which looks for the holder of each pad among
    // them.
    for (InputPlayer& player : input.Players())
        _users.push_back(std::make_unique<InputUser>(player));
    // Pads that were plugged in before the subscription are reported here by hand.
    for (const InputPlayer& player : input.Players())
        for (const Gamepad& pad : player.Gamepads())
            SetPlayerForControllerConnected(pad, true);
}

InputUser* InputManager::GetUser(int index) const
{
    // The signed ssize keeps the comparison with an int index sound; a negative index gives null
    // like one past the end.
    return index >= 0 && index < std::ssize(_users) ? _users[index].get() : nullptr;
}

void InputManager::SetUserActive(int index, bool active) const
{
    if (InputUser* user = GetUser(index))
        user->SetUserActive(active);
}

std::vector<InputUser*> InputManager::GetActiveUsers() const
{
    // The list is then empty, so the caller gets no users and the log tells why.
    if (_users.empty())
        Log::Warning("Input Manager has not been initialised");
    return UsersWho(&InputUser::IsActive);
}

std::vector<InputUser*> InputManager::GetConnectedUsers() const
{
    if (_users.empty())
        Log::Warning("Input Manager has not been initialised when accessing connected users");
    return UsersWho(&InputUser::IsConnected);
}

InputUser* InputManager::GetUserWithButtonEvent(InputAction action, ButtonEvent event) const
{
    // The search keeps the order of the players, so when two users match, the one with the lower
    // index wins.
    const auto users = UsersWho([=](const InputUser& user) { return user.GetButtonEvent(action, event); });
    return users.empty() ? nullptr : users.front();
}

void InputManager::SetPlayerForControllerConnected(const Gamepad& gamepad, bool connected)
{
    // Only a user whose flag would change is looked for, so a second notice for a pad does
    // nothing. The player must still hold the pad when a disconnect is reported, or nobody is
    // found.
    const auto holders = UsersWho(
        [&](const InputUser& user) { return user.IsConnected() != connected && user.Player().HasGamepad(gamepad.Id); });
    if (holders.empty())
        return;

    InputUser& user = *holders.front();
    Log::Info("**** Setting player active state: {}", connected ? "True" : "False");
    user.SetConnected(connected);
    // The active state stays as it was; only the connected flag is dropped.
    if (!connected)
        return InputEvents::OnUserDisconnected(user);
    // Activated before the event is raised, so its listeners already see an active user.
    if (ActivatePlayerOnControllerConnected)
        user.SetUserActive(true);
    InputEvents::OnUserConnected(user);
}

std::vector<InputUser*> InputManager::UsersWho(const std::function<bool(const InputUser&)>& condition) const
{
    std::vector<InputUser*> found;
    for (const auto& user : _users)
        if (condition(*user))
            found.push_back(user.get());
    return found;
}
}
