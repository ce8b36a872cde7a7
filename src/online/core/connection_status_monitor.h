#pragma once

#include "online/core/net_contracts.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Online
{
class CvkRelayNetService;

/// Watches the connection while this machine is in a room. When it is lost, the monitor asks the relay to take it
/// back into its seat, at once and then one attempt at a time at the pace of the notices, until the member's
/// time-to-live and a grace have passed; then it says so, and the player's click leaves the game. It keeps every action
/// that this machine sends until the relay echoes it, and sends again what was not echoed once the room is rejoined.
class CvkConnectionStatusMonitor final : public IConnectionDelegate
{
public:
    struct Hooks
    {
        /// The text of a key.
        std::function<std::string(const std::string&)> Text;
        /// What the player reads of a relay's code. Without it, the text of the code's key, for a watch whose notices
        /// nobody reads.
        std::function<std::string(int)> ErrorText;
        /// Seconds of real time; a lost connection's window counts in it.
        std::function<double()> RealTime;
        /// What leaving the game does.
        std::function<void()> Exit;
    };

    CvkConnectionStatusMonitor(CvkRelayNetService& online, INotificationDelegate& notices, Hooks hooks);
    ~CvkConnectionStatusMonitor() override;

    /// Starts watching, if there is a room to watch or a seat being taken back.
    void Enable();
    void Disable();
    /// One frame: the attempt to reconnect; after the first, once the notices of the last one are gone.
    void Update();

    void RegisterRoomDelegate(ICvkRoomDelegate& listener);
    void UnregisterRoomDelegate(ICvkRoomDelegate& listener);

    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoinError(int error, const std::string& result) override;
    void RoomJoined(CvkRelayRoom& room) override;
    void RoomExited() override {}
    void OnMessage(const NetMessage& message) override;
    void NetLog(const std::string& message, NotificationPriority priority) override;
    void NetLog(int error, NotificationPriority priority) override;
    void OnSent(const Core::ActionPtr& action) override;

    void NetLog(int error, NotificationPriority priority, std::function<void()> onErrorComplete);
    void Reconnect();

    const std::deque<Core::ActionPtr>& CachedSentActions() const { return _cachedSentActions; }
    bool IsReconnecting() const { return _reconnecting; }
    /// The room is lost for good and the player has been told; nothing more is tried or said until a join.
    bool HasGivenUp() const { return *_gaveUp; }
    /// From the moment the line went until the room has taken this machine back, or it has given up: the line does not
    /// carry, whatever the attempt of the moment does.
    bool WinsLineBack() const { return _timeWentOffline.has_value() && !*_gaveUp; }
    /// What the bar says between its notices while the line is won back, in the one wording of that state; none
    /// otherwise.
    std::optional<std::string> Standing() const;

private:
    void ReinstateRoomDelegates();

    CvkRelayNetService& _online;
    INotificationDelegate& _notificationUI;
    Hooks _hooks;
    /// A delegate that stays with the room across rejoins, and its subscription to the room of the moment.
    struct FixedRoomDelegate
    {
        ICvkRoomDelegate* Listener;
        Subscription OnRoom;
    };
    std::vector<FixedRoomDelegate> _fixedRoomDelegates;
    /// Seconds of real time that an attempt must be apart from the last: the first after a loss goes at once, unless
    /// one went a moment ago, and every later one waits this long and for the notices of the moment to go.
    static constexpr double AttemptSpacing = 3;

    /// On `RealTime`, since when the room has been without this machine; none while it is there.
    std::optional<double> _timeWentOffline;
    /// An attempt to reconnect has been made since the room was last joined, and when the last was made.
    bool _triedSinceJoin = false;
    std::optional<double> _lastAttemptAt;
    std::deque<Core::ActionPtr> _cachedSentActions;
    /// Sent again during a resend: they join the queue once it is over, in the same order.
    std::vector<Core::ActionPtr> _resent;
    bool _resending = false;
    bool _reconnecting = false;
    std::shared_ptr<bool> _gaveUp = std::make_shared<bool>(false);
    /// While enabled; last, so that it ends first.
    Subscription _hearing;
};
}
