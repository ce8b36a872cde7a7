#pragma once

#include "engine/input/input_player.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::UI
{
/// Sets up the pointers that the pads' right sticks move, and hides them while the player uses the touch screen.
class VirtualCursorInputModule
{
public:
    static constexpr auto PointerSpeedPrefKey = "pointer_speed";
    static constexpr float DefaultPointerSpeed = 1.25f;

    explicit VirtualCursorInputModule(App::IPlayerPrefs& playerPrefs) : _playerPrefs(playerPrefs) {}

    void Initialize();
    void Tick();

    static bool EnableVirtualCursor();
    static bool ResetCursorPosition();
    static Engine::InputPlayer& MainPlayer();
    static bool ControllerConnected() { return !MainPlayer().Gamepads().empty(); }

    static void SetVirtualPointerGraphicActive(bool active);
    static void ToggleUINavigationEvents(bool enabled);
    static void SetInputEnabled(bool enabled);

    /// For an index that is no player's this is null, and the three below warn.
    static Engine::VirtualMouse* GetMouseForPlayer(int playerIndex);
    static QPointF GetPointerScreenPosition(int playerIndex);
    static double GetPointerSpeed(int playerIndex);
    void SetPointerSpeed(int playerIndex, float speed);

    /// The player has gone from the touch screen back to buttons.
    Event<> ControllerInputActive;

private:
    static Engine::VirtualMouse MouseOrStill(int playerIndex);

    App::IPlayerPrefs& _playerPrefs;
    bool _isControllerActive = true;
};

/// Sends the scroll actions of all players to the list that holds the selection.
class GamepadScrollInputModule
{
public:
    void Tick() const;
};
}
