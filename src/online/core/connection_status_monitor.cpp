#include "online/core/connection_status_monitor.h"

#include "online/core/networking_settings.h"
#include "online/core/relay_net_service.h"
#include "protocol/relay/relay_codes.h"
#include "protocol/room/room_messages.h"
#include "protocol/room/room_names.h"
#include "runtime/log.h"
#include "state/game_action.h"

#include <algorithm>

namespace Crovask::Online
{
CvkConnectionStatusMonitor::CvkConnectionStatusMonitor(CvkRelayNetService& online, INotificationDelegate& notices,
                                                       Hooks hooks)
    : _online(online), _notificationUI(notices), _hooks(std::move(hooks))
{}

CvkConnectionStatusMonitor::~CvkConnectionStatusMonitor()
{
    Disable();
}

void CvkConnectionStatusMonitor::Enable()
{
    if (_hearing || (!_online.Room() && !_online.ResumesSeat()))
        return;
    _hearing = _online.AddDelegate(*this);
    // A line that went down before this watch began, between one scene's watch and the next, is taken up as though
    // it went down now: won back, or said to be lost.
    if (_online.Client().InRoom() || !_online.KeepsRoom())
        return;
    if (const std::optional<int> code = _online.Client().RemovedWith())
        RoomJoinError(*code, "The relay took this member out of the room");
    else if (_online.Status() == OnlineStatus::Connecting && !_online.ResumesSeat())
    {
        // An attempt that the last watch began is still under way: the line is down until it ends, and the bar says so
        // from now on, not from the attempt's end, which is heard here as any other. The way back into a kept seat
        // connects for the first time, which is no line lost.
        _timeWentOffline = _hooks.RealTime();
        _triedSinceJoin = true;
    }
    else
        OnStatusChanged(_online.Status());
}

void CvkConnectionStatusMonitor::Disable()
{
    _hearing.Reset();
}

void CvkConnectionStatusMonitor::RegisterRoomDelegate(ICvkRoomDelegate& listener)
{
    _fixedRoomDelegates.push_back({&listener, {}});
}

void CvkConnectionStatusMonitor::UnregisterRoomDelegate(ICvkRoomDelegate& listener)
{
    // Nor does it hear the room of the moment any more.
    std::erase_if(_fixedRoomDelegates, [&](const FixedRoomDelegate& fixed) { return fixed.Listener == &listener; });
}

void CvkConnectionStatusMonitor::OnStatusChanged(OnlineStatus status)
{
    switch (status)
    {
    case OnlineStatus::Online:
    case OnlineStatus::Connecting: return;
    case OnlineStatus::Offline:
        if (!_online.Client().IsConnecting() && !_reconnecting && !*_gaveUp)
            Reconnect();
        return;
    }
    throw std::out_of_range("status");
}

void CvkConnectionStatusMonitor::Reconnect()
{
    // A machine started again counts from when it was last in the room, as the room counts the seat's time-to-live.
    if (!_timeWentOffline)
        _timeWentOffline = _hooks.RealTime() - _online.AwayBeforeResume().count();
    _reconnecting = true;
}

void CvkConnectionStatusMonitor::Update()
{
    if (!_reconnecting || *_gaveUp)
        return;
    // The first attempt after a loss goes at once. Every later one waits a moment and until the notices of the moment
    // have gone, and so does one that would follow an attempt of a moment ago, as a room that takes this machine back
    // and loses it at once would have it: a relay that refuses is asked no more often than a player can read that it
    // did.
    const double now = _hooks.RealTime();
    const bool spaced = !_lastAttemptAt || now - *_lastAttemptAt >= AttemptSpacing;
    const bool atOnce = !_triedSinceJoin && spaced;
    if (!atOnce && (!spaced || _notificationUI.IsDequeuingNotifications()))
        return;
    _reconnecting = false;
    const RelayClient::State state = _online.Client().CurrentState();
    if (state == RelayClient::State::Connecting || state == RelayClient::State::Joining ||
        state == RelayClient::State::Joined)
        return;
    const double window = NetworkingSettings::Inst().NetPlayerTTLWithGrace() / 1000.0;
    if (now - *_timeWentOffline < window)
    {
        Log::Info("{}", _hooks.Text("ZVN_reconnecting"));
        _triedSinceJoin = true;
        _lastAttemptAt = now;
        _online.Reconnect();
    }
    else
    {
        RoomJoinError(Protocol::Relay::RelayCodes::ReconnectTooLate,
                      "Failed to reconnect and my TTL will have expired");
    }
}

std::optional<std::string> CvkConnectionStatusMonitor::Standing() const
{
    if (!WinsLineBack())
        return std::nullopt;
    return _hooks.Text("ZVN_reconnecting");
}

void CvkConnectionStatusMonitor::NetLog(const std::string& message, NotificationPriority priority)
{
    _notificationUI.NotifyUser(message, priority);
}

void CvkConnectionStatusMonitor::NetLog(int error, NotificationPriority priority)
{
    using namespace Protocol::Relay;
    // Once the final notice is up, what the line says as it goes would only push it off the bar. While the line is
    // being won back, the bar already says so, in one wording: that it could not be reached or stopped answering on
    // the way is the same news again.
    const bool sameState = error == RelayCodes::NoConnection || error == RelayCodes::CouldNotConnect ||
                           error == RelayCodes::StoppedAnswering;
    if (*_gaveUp || (sameState && (WinsLineBack() || _online.KeepsRoom())))
    {
        Log::Info("The line to the relay: {}", error);
        return;
    }
    NetLog(error, priority, {});
}

void CvkConnectionStatusMonitor::NetLog(int error, NotificationPriority priority, std::function<void()> onErrorComplete)
{
    const CallbackTrigger trigger = onErrorComplete ? CallbackTrigger::UserClick : CallbackTrigger::Auto;
    std::string text =
        _hooks.ErrorText ? _hooks.ErrorText(error) : _hooks.Text(Protocol::Relay::RelayCodes::TextKey(error));
    _notificationUI.NotifyUser(std::move(text), priority, std::move(onErrorComplete), trigger);
}

void CvkConnectionStatusMonitor::RoomJoinError(int error, const std::string& result)
{
    Log::Warning("Room join error: {} {}", error, result);
    if (_online.Client().InRoom() || *_gaveUp)
        return;
    *_gaveUp = true;
    _reconnecting = false;
    // Once the player has read it and left, whatever he joins next is watched afresh.
    // The notice may outlive the monitor, so it holds the flag with it rather than the monitor.
    NetLog(error, NotificationPriority::ClearAllOthers, [gaveUp = _gaveUp, exit = _hooks.Exit] {
        *gaveUp = false;
        exit();
    });
    _online.OnlineRoom().Lost.Raise();
}

void CvkConnectionStatusMonitor::OnSent(const Core::ActionPtr& action)
{
    if (_resending)
        _resent.push_back(action);
    else
        _cachedSentActions.push_back(action);
}

void CvkConnectionStatusMonitor::RoomJoined(CvkRelayRoom& room)
{
    _timeWentOffline.reset();
    _triedSinceJoin = false;
    *_gaveUp = false;
    if (!_online.Client().InRoom())
        return;
    _resending = true;
    while (!_cachedSentActions.empty())
    {
        const Core::ActionPtr action = _cachedSentActions.front();
        _cachedSentActions.pop_front();
        room.SendAction(action);
    }
    _resending = false;
    for (Core::ActionPtr& action : std::exchange(_resent, {}))
        _cachedSentActions.push_back(std::move(action));
    ReinstateRoomDelegates();
}

void CvkConnectionStatusMonitor::ReinstateRoomDelegates()
{
    for (FixedRoomDelegate& fixed : _fixedRoomDelegates)
        fixed.OnRoom = _online.Room()->AddDelegate(*fixed.Listener);
}

void CvkConnectionStatusMonitor::OnMessage(const NetMessage& message)
{
    if (message.Event != Protocol::Room::EventNames::GameAction || _cachedSentActions.empty())
        return;
    try
    {
        const Protocol::Room::RoomMessage read = Protocol::Room::ReadRoomMessage(message.Event, message.Payload);
        const auto& event = std::get<Protocol::Room::GameEvent>(read);
        // Acknowledged by its own copy. Another member's action with the same number need not be in the log: under
        // the telegraph it is a request that the leader turns down, and the action waiting here would never go.
        const Core::IGameAction& front = *_cachedSentActions.front();
        if (event.eventData && event.eventData->UID == front.UID && event.eventData->ToString() == front.ToString())
            _cachedSentActions.pop_front();
    }
    catch (const std::exception&)
    {
        // The room says what is wrong with it.
    }
}
}
