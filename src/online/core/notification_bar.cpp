/*
 * Drives the bar that shows network notices, the state of a lost line and the players being waited
 * for. While a room is watched, a connection monitor puts its notices in through the delegate, and
 * each frame `Update` advances the clock, the notices and the monitor in that order. `Mirror` then
 * writes the outcome to the properties that are displayed, so whatever changes the model, the
 * monitor or the awaited lines must be followed by it.
 */
#include "online/core/notification_bar.h"

#include "engine/services.h"
#include "online/core/connection_status_monitor.h"
#include "online/core/relay_error_text.h"
#include "online/core/relay_net_service.h"
#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_properties.h"
#include "protocol/room/room_names.h"
#include "state/events/game_events.h"
#include "state/localisation.h"

#include <algorithm>
#include <cmath>

namespace Crovask::Online
{
NotificationBar::~NotificationBar() = default;

void NotificationBar::OnCreated()
{
    Mirror();
}

void NotificationBar::OnEnabled()
{
    // The game scene is played in its room from the start; the menus watch once the room set-up opens.
    auto* online = dynamic_cast<CvkRelayNetService*>(Engine::Services::Current().Find<INetService>());
    // Another kind of net service fails the cast and leaves null, and then no watch begins.
    if (online && online->Room())
        WatchRoom([] { Core::GameEvents::RequestGameExit(Core::GameEvents::ExitMode::Quit); }, "notice_back_to_title");
}

void NotificationBar::OnDisabled()
{
    _model.Disable();
    StopWatching();
    // Mirrored only after the watch has ended, so that neither its standing text nor the leave
    // label stays on the bar.
    Mirror();
}

void NotificationBar::Show(std::string message, std::function<void()> onComplete, bool untilClick)
{
    _model.Show(std::move(message), std::move(onComplete), untilClick);
    Mirror();
}

void NotificationBar::Hide()
{
    _model.Disable();
    Mirror();
}

void NotificationBar::WatchRoom(std::function<void()> leave, std::string leaveKey)
{
    StopWatching();
    auto* online = dynamic_cast<CvkRelayNetService*>(Engine::Services::Current().Find<INetService>());
    _online = online;
    if (!online)
        return;
    const ILocalisationService* texts = Engine::Services::Current().Find<ILocalisationService>();
    // An empty key, or a missing localisation service, leaves the key itself as the label.
    _leaveText = leaveKey.empty() || !texts ? leaveKey : texts->GetText(leaveKey);
    _monitor = std::make_unique<CvkConnectionStatusMonitor>(
        *online, _delegate,
        CvkConnectionStatusMonitor::Hooks{
            .Text = [texts](const std::string& key) { return texts ? texts->GetText(key) : key; },
            .ErrorText =
                [texts](int code) {
                    return texts ? RelayErrorText(*texts, code) : Protocol::Relay::RelayCodes::TextKey(code);
                },
            .RealTime = [this] { return _clock; },
            .Exit = std::move(leave)});
    // Registered before the watch starts, so that a rejoin heard from then on subscribes all of
    // them. The bar keeps its own list because each new watch builds a new monitor.
    for (ICvkRoomDelegate* listener : _roomDelegates)
        _monitor->RegisterRoomDelegate(*listener);
    _monitor->Enable();
}

void NotificationBar::StopWatching()
{
    // Destroying the monitor ends its subscription to the net service and those it held on the
    // room for the kept listeners.
    _monitor.reset();
    _leaveText.clear();
}

void NotificationBar::KeepRoomDelegate(ICvkRoomDelegate& listener)
{
    // A listener kept twice would be subscribed twice at the next join, and would hear each piece
    // of news twice.
    if (std::ranges::find(_roomDelegates, &listener) != _roomDelegates.end())
        return;
    _roomDelegates.push_back(&listener);
    // This alone does not subscribe it to the room of the moment; the monitor does that at the
    // next join.
    if (_monitor)
        _monitor->RegisterRoomDelegate(listener);
}

void NotificationBar::ForgetRoomDelegate(ICvkRoomDelegate& listener)
{
    std::erase(_roomDelegates, &listener);
    if (_monitor)
        _monitor->UnregisterRoomDelegate(listener);
}

void NotificationBar::AwaitLine(const std::string& memberId, std::string name, double seconds)
{
    // A new wait for the same member replaces the old one: 30 seconds set at 100, then 20 set at
    // 110, leave one line that ends at 130.
    EndAwaitingLine(memberId);
    // Counted on the line's clock, as the room counts the time it keeps his seat: the scene's clock falls behind in
    // long frames, and two machines counted the same wait seconds apart.
    const double now = _online ? _online->Clock().count() : _clock;
    _awaitedLines.push_back({memberId, std::move(name), now + std::max(0.0, seconds)});
    Mirror();
}

void NotificationBar::EndAwaitingLine(const std::string& memberId)
{
    std::erase_if(_awaitedLines, [&](const AwaitedLine& line) { return line.MemberId == memberId; });
    Mirror();
}

std::string NotificationBar::AwaitedText() const
{
    const ILocalisationService* texts = Engine::Services::Current().Find<ILocalisationService>();
    std::string text;
    // Puts each entry on a line of its own; without a localisation service, the bare name stands
    // in for the sentence.
    const auto add = [&](const std::string& key, const LocaleParams& values, const std::string& name) {
        if (!text.empty())
            text += '\n';
        text += texts ? texts->GetText(key, values) : name;
    };
    for (const AwaitedLine& line : _awaitedLines)
    {
        const double now = _online ? _online->Clock().count() : _clock;
        // Rounded up, so that 11.6 seconds left read as 12 and 0 appears only once the time is up.
        // The line then stays at 0 until `EndAwaitingLine` takes it out.
        const auto seconds = static_cast<long>(std::ceil(std::max(0.0, line.Until - now)));
        add("net_player_line_awaited", {{"{name}", line.Name}, {"{seconds}", std::to_string(seconds)}}, line.Name);
    }
    // Before the relay cuts him, a player from whom it has heard nothing for a few seconds: his line may be down.
    for (const std::string& name : QuietPlayers())
        add("net_player_line_quiet", {{"{name}", name}}, name);
    return text;
}

std::vector<std::string> NotificationBar::QuietPlayers() const
{
    std::vector<std::string> names;
    // While this machine is itself out of the room, nobody is called quiet.
    if (!_monitor || !_online || !_online->Client().InRoom())
        return names;
    for (const RelayPlayer& player : _online->Client().Players())
    {
        // A member whose wait is already counted down is not named a second time as quiet.
        const bool awaited =
            std::ranges::any_of(_awaitedLines, [&](const AwaitedLine& line) { return line.MemberId == player.UserId; });
        // A member without the property counts as playing.
        const bool plays =
            Protocol::Relay::FindProperty(player.Properties, Protocol::Room::MemberProperties::Spectator).value_or(0) ==
            0;
        if (player.Quiet && !player.Inactive && !player.IsLocal && !awaited && plays)
            names.push_back(player.Name);
    }
    return names;
}

void NotificationBar::dismiss()
{
    _model.OnDismiss();
}

void NotificationBar::Update(double deltaTime)
{
    // The monitor reads this clock as its real time, so it moves on before the monitor is updated.
    _clock += deltaTime;
    // The notices go first, as the monitor's later attempts to reconnect wait until none is
    // showing or queued.
    _delegate.Update(deltaTime);
    if (_monitor)
        _monitor->Update();
    // Needed every frame, since the countdowns and the quiet players change without any call to
    // the bar.
    Mirror();
}

void NotificationBar::Mirror()
{
    // Between its notices, the bar says that the line is being won back for as long as it is.
    const std::optional<std::string> standing = _monitor ? _monitor->Standing() : std::nullopt;
    // An active notice takes precedence; the standing text fills the gaps at full opacity,
    // whatever the model's own alpha is then.
    const bool stands = standing && !_model.IsActive();
    Write_message(QString::fromStdString(stands ? *standing : _model.Message()));
    Write_alpha(stands ? 1.0 : _model.Alpha());
    Write_closeVisible(_model.ShowsCloseButton());
    Write_catchesClicks(_model.CatchesClicks());
    // The close button alone is not enough, as another notice may also wait for a click: the label
    // appears only when closing leaves the game.
    const bool leaves = _monitor && _monitor->HasGivenUp() && _model.ShowsCloseButton();
    Write_leaveLabel(leaves ? QString::fromStdString(_leaveText) : QString());
    // A room lost for good waits for nobody.
    const bool waits = (!_awaitedLines.empty() || !QuietPlayers().empty()) && !(_monitor && _monitor->HasGivenUp());
    Write_awaited(waits ? QString::fromStdString(AwaitedText()) : QString());
}
}
