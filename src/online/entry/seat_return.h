#pragma once

#include "online/core/net_contracts.h"
#include "runtime/event.h"
#include "state/fwd.h"

namespace Crovask::FrontEnd
{
class GameConfigManagementService;
}

namespace Crovask::Online
{
class CvkRelayNetService;

/// The way back into a started online game whose process this machine lost: while the room keeps his seat, it
/// connects as the same member, rejoins the seat as a dropped line would, and once the room has given the game back,
/// plays it on in the game scene.
class SeatReturn final : IConnectionDelegate, ICvkRoomDelegate
{
public:
    SeatReturn(CvkRelayNetService& online, FrontEnd::GameConfigManagementService& handOver,
               const ILocalisationService& texts);
    ~SeatReturn() override;

    /// Whether a seat is kept for this machine now. After the room's time-to-live it is not.
    bool IsOffered() const;
    /// Goes back into the kept seat; false, and nothing happens, when none is kept or a connection is open.
    bool Return();
    bool IsReturning() const { return _returning; }

    /// The way back failed, with the relay's code: the seat is gone, or the server cannot be reached.
    Event<int> Failed;

private:
    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoined(CvkRelayRoom& room) override;
    void RoomJoinError(int error, const std::string& result) override;
    void NetLog(int error, NotificationPriority priority) override;
    void OnGameStarted(const GameStartEvent& start) override;
    void Fail(int code);

    CvkRelayNetService& _online;
    FrontEnd::GameConfigManagementService& _handOver;
    const ILocalisationService& _texts;
    bool _returning = false;
    int _cause = 0;
    /// Last, so that they end first.
    Subscription _hearing;
    Subscription _hearingRoom;
};
}
