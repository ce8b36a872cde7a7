/*
 * Raises Suspended or Resumed when Qt's application state changes, and checks once a second for a
 * new orientation.
 */
#include "app/services/application_lifecycle_service.h"

#include <QGuiApplication>

namespace Crovask::App
{
void ApplicationLifecycleService::Initialize()
{
    // Any state but active counts as lost focus. With _connections as context, Qt drops the
    // connection when the service is destroyed.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &_connections,
                     [this](Qt::ApplicationState state) { OnApplicationFocus(state == Qt::ApplicationActive); });
    _runner.Run(PollOrientation);
}

Task<> ApplicationLifecycleService::PollOrientation()
{
    auto known = ScreenInfo::Current().Orientation();
    while (true)
    {
        co_await Delay(Seconds(1));
        const auto found = ScreenInfo::Current().Orientation();
        if (std::exchange(known, found) != found)
            OnDeviceOrientationChanged.Raise(found);
    }
}
}
