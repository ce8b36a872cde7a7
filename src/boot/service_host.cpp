#include "boot/service_host.h"

#include "app/services/application_lifecycle_service.h"
#include "app/storage/player_prefs.h"
#include "engine/guarded.h"
#include "engine/stage.h"

namespace Crovask::BootScene
{
namespace
{
/// One service's failure is logged, and does not cost the others their turn.
std::function<void()> EachInTurn(std::vector<std::function<void()>> calls)
{
    return [calls = std::move(calls)] {
        for (const auto& call : calls)
            Engine::Guarded(call);
    };
}
}

/// Made after every service, and so destroyed before any.
class ServiceHost::Running
{
public:
    explicit Running(const ServiceHost& host)
        : _runner(host._services.Get<App::CoroutineRunner>()),
          _playerPrefs(host._services.Get<App::IPlayerPrefs>()),
          _dispose(EachInTurn(host._dispose))
    {
        auto& lifecycle = host._services.Get<App::ApplicationLifecycleService>();
        Engine::Stage& stage = Engine::Stage::Current();
        _subscriptions += stage.Ticked.Subscribe(EachInTurn(host._tick));
        _subscriptions += stage.Quitting.Subscribe([&lifecycle] { lifecycle.OnApplicationQuit(); });
        _subscriptions += lifecycle.Suspended.Subscribe(EachInTurn(host._suspend));
        _subscriptions += lifecycle.Suspended.Subscribe([this] { _playerPrefs.Save(); });
        _subscriptions += lifecycle.Resumed.Subscribe(EachInTurn(host._resume));
        _subscriptions += lifecycle.Quit.Subscribe(EachInTurn(host._quit));
    }

    ~Running()
    {
        _runner.StopAll();
        _dispose();
        _playerPrefs.Save();
    }

private:
    App::CoroutineRunner& _runner;
    App::IPlayerPrefs& _playerPrefs;
    std::function<void()> _dispose;
    Subscriptions _subscriptions;
};

void ServiceHost::Start()
{
    _services.Make<Running>(*this);

    // What a service starts belongs to the run, not to the scene that happens to boot it.
    _services.Get<App::CoroutineRunner>().Run([this] {
        EachInTurn(_initialise)();
        return Task<>::Completed();
    });
}
}
