#pragma once

#include "online/core/connection_status_monitor.h"
#include "online/core/net_contracts.h"
#include "online/core/notification_bar_model.h"
#include "runtime/event.h"
#include "state/fwd.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Crovask::FrontEnd
{
class GameConfigManagementService;
}

namespace Crovask::Online
{
class CvkRelayNetService;
struct RejoinRecord;

/// The way back into a started online game whose process this machine lost: while the room keeps his seat, it
/// connects as the same member, rejoins the seat as a dropped line would, and once the room has given the game back,
/// plays it on in the game scene. A line that fails on the way is tried again as one lost in the game is, at the same
/// pace and until the seat's time-to-live and its grace have passed since this machine was last in the room.
class SeatReturn final : IConnectionDelegate, ICvkRoomDelegate
{
public:
    SeatReturn(CvkRelayNetService& online, FrontEnd::GameConfigManagementService& handOver,
               const ILocalisationService& texts);
    ~SeatReturn() override;

    /// Whether a seat is kept for this machine now. After the room's time-to-live it is not.
    bool IsOffered() const;
    /// Goes back into the kept seat, once a connection that is open, as the lobby's, has closed; false, and nothing
    /// happens, when none is kept.
    bool Return();
    bool IsReturning() const { return _returning; }
    /// On the way back, a line that failed is being won back: nothing carries, whatever the attempt of the moment does.
    bool WinsLineBack() const { return _returning && _retries && _retries->Watch.WinsLineBack(); }
    /// Each frame: the attempts that follow a line that failed on the way.
    void Tick();
    /// Seconds on the steady clock, which paces the attempts; a test may give it the frames' clock.
    std::function<double()> Clock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };

    /// The way back failed, with the relay's code: the seat is gone, or the server cannot be reached.
    Event<int> Failed;

private:
    void RoomJoined(CvkRelayRoom& room) override;
    void RoomJoinError(int error, const std::string& result) override;
    void OnGameStarted(const GameStartEvent& start) override;
    /// Connects as the member of the kept seat and rejoins it; false when a connection is open.
    bool Resume(const RejoinRecord& seat);
    void Fail(int code);

    CvkRelayNetService& _online;
    FrontEnd::GameConfigManagementService& _handOver;
    const ILocalisationService& _texts;
    bool _returning = false;
    /// The way back waits for the connection that was open as it began to close.
    bool _resumesOnceClosed = false;
    /// The watch of one way back, and what it says, which nobody reads here: the title says how the way back ended.
    struct Retries
    {
        Retries(CvkRelayNetService& online, CvkConnectionStatusMonitor::Hooks hooks)
            : Watch(online, Notices, std::move(hooks))
        {}

        NotificationBarModel Unread;
        CvkNotificationDelegate Notices{Unread};
        CvkConnectionStatusMonitor Watch;
    };
    std::unique_ptr<Retries> _retries;
    std::optional<double> _lastTick;
    /// Last, so that they end first.
    Subscription _hearing;
    Subscription _hearingRoom;
};
}
