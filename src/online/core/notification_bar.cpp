#include "online/core/notification_bar.h"

#include "engine/services.h"
#include "online/core/connection_status_monitor.h"
#include "online/core/relay_net_service.h"
#include "state/events/game_events.h"
#include "state/localisation.h"

#include <chrono>

namespace Crovask::Online
{
namespace
{
double RealTime()
{
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}
}

NotificationBar::~NotificationBar() = default;

void NotificationBar::OnCreated()
{
    Show();
}

void NotificationBar::OnEnabled()
{
    auto* online = dynamic_cast<CvkRelayNetService*>(Engine::Services::Current().Find<INetService>());
    if (!online || !online->Room())
        return;
    const ILocalisationService* texts = Engine::Services::Current().Find<ILocalisationService>();
    _monitor = std::make_unique<CvkConnectionStatusMonitor>(
        *online, _delegate,
        CvkConnectionStatusMonitor::Hooks{
            .Text = [texts](const std::string& key) { return texts ? texts->GetText(key) : key; },
            .RealTime = RealTime,
            .Exit = [] { Core::GameEvents::RequestGameExit(Core::GameEvents::ExitMode::Quit); }});
    _monitor->Enable();
}

void NotificationBar::OnDisabled()
{
    _model.Disable();
    _monitor.reset();
    Show();
}

void NotificationBar::dismiss()
{
    _model.OnDismiss();
}

void NotificationBar::Update(double deltaTime)
{
    _delegate.Update(deltaTime);
    if (_monitor)
        _monitor->Update();
    Show();
}

void NotificationBar::Show()
{
    Write_message(QString::fromStdString(_model.Message()));
    Write_alpha(_model.Alpha());
    Write_closeVisible(_model.ShowsCloseButton());
    Write_catchesClicks(_model.CatchesClicks());
}
}
