#pragma once

#include "engine/objects/component.h"
#include "online/core/connection_status_monitor.h"
#include "online/core/notification_bar_model.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Crovask::Online
{

/// The bar that network notices fade in on, over whatever screen is showing, one after another. While the scene plays
/// in a room, the bar also watches the room's connection: it reconnects and rejoins, and says so here.
class NotificationBar : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NotificationBarBase)
    CROVASK_PROPERTY(QString, message)
    CROVASK_PROPERTY(double, alpha)
    CROVASK_PROPERTY(bool, closeVisible)
    CROVASK_PROPERTY(bool, catchesClicks)
    /// The label of the close button while closing the notice leaves the screen, the room being lost for good; empty
    /// while the button only closes the notice.
    CROVASK_PROPERTY(QString, leaveLabel)
    /// Who on another machine the game waits for, and how long it will; empty while it waits for nobody. It stands
    /// apart from the notices, which come and go.
    CROVASK_PROPERTY(QString, awaited)

public:
    using Component::Component;
    ~NotificationBar() override;

    /// The close button.
    Q_INVOKABLE void dismiss();

    /// Puts a notice on the bar at once, replacing whatever is there; the screens that report their own errors use it.
    void Show(std::string message, std::function<void()> onComplete, bool untilClick);
    /// Takes the notice off at once; its callback never runs.
    void Hide();
    /// A notice is on the bar, or fading.
    bool IsShowing() const { return _model.IsActive(); }

    /// Watches the room's connection until `StopWatching`; `leave` runs when the room is lost for good and the player
    /// has read why. The notice's close button then reads `leaveKey`'s text, where one is given.
    void WatchRoom(std::function<void()> leave, std::string leaveKey = {});
    void StopWatching();
    /// A room delegate that is put back on the room after every rejoin.
    void KeepRoomDelegate(ICvkRoomDelegate& listener);
    void ForgetRoomDelegate(ICvkRoomDelegate& listener);
    const CvkConnectionStatusMonitor* Monitor() const { return _monitor.get(); }

    /// A player on another machine whose line is down, and for how many more seconds the room keeps his seat for
    /// him. Until `EndAwaitingLine`, the bar says so in `awaited`, the time counting down.
    void AwaitLine(const std::string& memberId, std::string name, double seconds);
    void EndAwaitingLine(const std::string& memberId);

    /// Where the network's notices go.
    CvkNotificationDelegate& Delegate() { return _delegate; }
    NotificationBarModel& Model() { return _model; }
    const NotificationBarModel& Model() const { return _model; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update(double deltaTime) override;

private:
    struct AwaitedLine
    {
        std::string MemberId;
        std::string Name;
        /// On the net service's `Clock`, or without one on `_clock`.
        double Until = 0;
    };

    void Mirror();
    std::string AwaitedText() const;
    /// The names of the room's players whose line has gone quiet, as the relay says, and who are not yet awaited.
    std::vector<std::string> QuietPlayers() const;

    NotificationBarModel _model;
    CvkNotificationDelegate _delegate{_model};
    std::unique_ptr<CvkConnectionStatusMonitor> _monitor;
    /// The service of the room that the monitor watches.
    CvkRelayNetService* _online = nullptr;
    std::vector<ICvkRoomDelegate*> _roomDelegates;
    std::string _leaveText;
    std::vector<AwaitedLine> _awaitedLines;
    /// Seconds this bar has run, on the scene's clock.
    double _clock = 0;
};
}
