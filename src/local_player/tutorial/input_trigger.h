#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Crovask::Tutorials
{
/// Turns the player's "go on" (a press of the message's button, Enter, Space or a pad's A) into calls. A callback
/// registered twice is called twice, and each registration is removed on its own.
class InputTrigger
{
public:
    using Callback = std::function<void()>;

    /// Gives the registration, for `UnregisterInputEventListener`.
    int RegisterInputEventListener(Callback callback)
    {
        _listeners.emplace_back(++_lastId, std::move(callback));
        return _lastId;
    }

    void UnregisterInputEventListener(int registration)
    {
        std::erase_if(_listeners, [&](const auto& listener) { return listener.first == registration; });
    }

    void ClearListeners() { _listeners.clear(); }
    bool HasListeners() const { return !_listeners.empty(); }

    /// Calls those registered when the input came, in the order of registration.
    void OnInputEventRecieved()
    {
        const auto listeners = _listeners;
        for (const auto& [id, callback] : listeners)
            callback();
    }

private:
    std::vector<std::pair<int, Callback>> _listeners;
    int _lastId = 0;
};
}
