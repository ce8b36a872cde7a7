#pragma once

#include "engine/services.h"
#include "runtime/event.h"

#include <functional>
#include <vector>

namespace Crovask::BootScene
{
/// Makes services and gives each the calls that its class has operations for, always in the order of binding:
/// `Initialize` once all are made, `Tick` each frame, `OnSuspend`, `OnResume` and `OnQuit` from the life cycle, and
/// `Dispose` at the end, while all of them still exist.
class ServiceHost
{
public:
    explicit ServiceHost(Engine::Services& services) : _services(services) {}
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    template <typename T, typename... Contracts, typename... Arguments>
    T& Bind(Arguments&&... arguments)
    {
        T& service = _services.Make<T, Contracts...>(std::forward<Arguments>(arguments)...);
        if constexpr (requires { service.Initialize(); })
            _initialise.emplace_back([&service] { service.Initialize(); });
        if constexpr (requires { service.Tick(); })
            _tick.emplace_back([&service] { service.Tick(); });
        if constexpr (requires { service.OnSuspend(); })
            _suspend.emplace_back([&service] { service.OnSuspend(); });
        if constexpr (requires { service.OnResume(); })
            _resume.emplace_back([&service] { service.OnResume(); });
        if constexpr (requires { service.OnQuit(); })
            _quit.emplace_back([&service] { service.OnQuit(); });
        if constexpr (requires { service.Dispose(); })
            _dispose.emplace_back([&service] { service.Dispose(); });
        return service;
    }

    /// Initialises the services and keeps them running until the stage clears them away.
    void Start();

private:
    using Calls = std::vector<std::function<void()>>;
    class Running;

    Engine::Services& _services;
    Calls _initialise;
    Calls _tick;
    Calls _suspend;
    Calls _resume;
    Calls _quit;
    Calls _dispose;
};
}
