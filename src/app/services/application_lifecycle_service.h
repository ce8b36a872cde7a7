#pragma once

#include "app/platform/application.h"
#include "app/services/async_service.h"
#include "runtime/event.h"

#include <QObject>

namespace Crovask::App
{
/// Tells the services that the player has left, come back or quit. Losing the focus and being sent to the background
/// both count as leaving, so a handler may be told twice in a row.
class ApplicationLifecycleService
{
public:
    explicit ApplicationLifecycleService(CoroutineRunner& runner) : _runner(runner) {}

    /// Starts listening to the window system and watching the orientation.
    void Initialize();

    void OnApplicationFocus(bool hasFocus) const { (hasFocus ? Resumed : Suspended).Raise(); }
    void OnApplicationPause(bool paused) const { OnApplicationFocus(!paused); }
    void OnApplicationQuit() const { Quit.Raise(); }

    Event<> Suspended;
    Event<> Resumed;
    Event<> Quit;
    static inline Event<ScreenInfo::LayoutOrientation> OnDeviceOrientationChanged;

private:
    static Task<> PollOrientation();

    CoroutineRunner& _runner;
    QObject _connections;
};
}
