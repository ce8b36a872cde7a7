#pragma once

#include "ui_toolkit/input/input_user.h"

namespace Crovask::UI
{
/// Keeps a user for each of the engine's players, and follows their gamepads. The first has the keyboard too, and
/// starts active.
class InputManager
{
public:
    void Initialize();
    void Dispose() { _subscriptions.Clear(); }

    /// Null before `Initialize`, and for an index that is no user's.
    InputUser* PrimaryUser() const { return GetUser(0); }
    InputUser* GetUser(int index) const;
    void SetUserActive(int index, bool active) const;

    std::vector<InputUser*> GetActiveUsers() const;
    std::vector<InputUser*> GetConnectedUsers() const;
    int ActiveUserCount() const { return static_cast<int>(GetActiveUsers().size()); }
    int ConnectedUserCount() const { return static_cast<int>(GetConnectedUsers().size()); }

    /// The first of whom it holds, or null.
    InputUser* GetUserWithButtonEvent(Engine::InputAction action, Engine::ButtonEvent event) const;

    bool ActivatePlayerOnControllerConnected = true;

private:
    void SetPlayerForControllerConnected(const Engine::Gamepad& gamepad, bool connected);
    std::vector<InputUser*> UsersWho(const std::function<bool(const InputUser&)>& condition) const;

    std::vector<std::unique_ptr<InputUser>> _users;
    Subscriptions _subscriptions;
};
}
