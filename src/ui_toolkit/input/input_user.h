#pragma once

#include "engine/input/input_player.h"
#include "state/game_config.h"

namespace Crovask::UI
{
/// One person's devices as the game sees them. While the user is not active, every action reads as at rest.
class IInputUser : public Core::ISeatInput
{
public:
    virtual Engine::InputPlayer& Player() const = 0;

    /// Whether a gamepad of theirs is plugged in.
    virtual bool IsConnected() const = 0;

    int Id() const { return Player().Id(); }
    bool IsActive() const { return Player().IsPlaying; }
    void SetUserActive(bool active) override { Player().IsPlaying = active; }

    /// The callback rests while the user is inactive, and goes with the subscription.
    [[nodiscard]] Subscription AddInputEventDelegate(std::function<void()> callback, Engine::ButtonEvent event,
                                                     Engine::InputAction action) const;

    /// For its raw and previous values, and how long it has been active.
    const Engine::ActionState& Action(Engine::InputAction action) const;

    bool GetAnyButton(Engine::ButtonEvent event, Engine::Pole pole = Engine::Pole::Positive) const;
    bool GetButtonEvent(Engine::InputAction action, Engine::ButtonEvent event,
                        Engine::Pole pole = Engine::Pole::Positive) const;
    double GetAxis(Engine::InputAction action) const { return Action(action).Axis(); }
    QPointF GetAxis2D(Engine::InputAction x, Engine::InputAction y) const { return {GetAxis(x), GetAxis(y)}; }
};

class InputUser final : public IInputUser
{
public:
    explicit InputUser(Engine::InputPlayer& player) : _player(player) {}

    Engine::InputPlayer& Player() const override { return _player; }
    bool IsConnected() const override { return _connected; }
    void SetConnected(bool connected) { _connected = connected; }

private:
    Engine::InputPlayer& _player;
    bool _connected = false;
};

struct InputEvents
{
    static inline Event<IInputUser&> UserConnected;
    static inline Event<IInputUser&> UserDisconnected;

    static void OnUserConnected(IInputUser& user) { UserConnected.Raise(user); }
    static void OnUserDisconnected(IInputUser& user) { UserDisconnected.Raise(user); }
};
}
