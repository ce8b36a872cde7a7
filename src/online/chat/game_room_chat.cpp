#include "online/chat/game_room_chat.h"

#include "engine/objects/objects.h"
#include "online/chat/chat_window.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_net_service.h"

#include <algorithm>

namespace Crovask::Online
{
GameRoomChat::~GameRoomChat()
{
    Close();
}

void GameRoomChat::Open(QQuickItem& view, QQuickItem& dialogs, std::span<const Core::PlayerConfig> seats)
{
    Close();
    _seats.assign(seats.begin(), seats.end());
    if (!_online.Room())
        return;
    _channel = std::make_unique<RoomChatChannel>(_online);
    _overlay = &Engine::Instantiate<QQuickItem>("GameChatOverlay { anchors.fill: parent }", &view);
    if (auto* window = _overlay->findChild<ChatWindow*>())
        window->Init(_channel.get(), {seats.begin(), seats.end()}, true);
    // A dialog covers the button as it covers the pause button beside it, rather than wearing it on its corner.
    if (auto* button = _overlay->findChild<QQuickItem*>("chatButton"))
    {
        button->setParentItem(&view);
        button->stackBefore(&dialogs);
    }
    // The bar of the room's line outranks every dialog, and the guide's notes and the lessons drawn beside the view
    // too: a note that comes up while a notice waits to be read goes beneath it, so the notice stays in sight and its
    // button takes the press.
    if (auto* bar = _overlay->findChild<NotificationBar*>(); bar && view.parentItem())
        bar->setParentItem(view.parentItem());
}

void GameRoomChat::SeatsChanged(std::span<const Core::PlayerConfig> seats)
{
    _seats.assign(seats.begin(), seats.end());
    if (auto* window = _overlay ? _overlay->findChild<ChatWindow*>() : nullptr)
        window->SetSeats({seats.begin(), seats.end()});
}

void GameRoomChat::LineChanged(const std::string& memberId, bool isDown)
{
    if (auto* window = _overlay ? _overlay->findChild<ChatWindow*>() : nullptr)
        window->SetLineDown(memberId, isDown);
    auto* bar = _overlay ? _overlay->findChild<NotificationBar*>() : nullptr;
    if (!bar)
        return;
    const auto seat = std::ranges::find(_seats, std::optional(memberId), &Core::PlayerConfig::OnlineID);
    if (!isDown || seat == _seats.end())
    {
        bar->EndAwaitingLine(memberId);
        return;
    }
    // The room keeps his seat for its members' time-to-live, counted from when his line went, which may be well before
    // the game could show it, or before this machine came back into the room; then the computer takes it.
    const Protocol::Relay::RoomSnapshot* room = _online.Client().CurrentRoom();
    const int timeToLive =
        room && room->MemberTimeToLive > 0 ? room->MemberTimeToLive : NetworkingSettings::Inst().NetPlayerTTL;
    const double heardAgo = _online.SinceLineWent(memberId).value_or(Seconds(0)).count();
    bar->AwaitLine(memberId, seat->PlayerName, timeToLive / 1000.0 - heardAgo);
}

QQuickItem* GameRoomChat::Panel() const
{
    return _overlay ? _overlay->findChild<QQuickItem*>("chatFrame") : nullptr;
}

void GameRoomChat::Close()
{
    if (_overlay)
    {
        if (auto* window = _overlay->findChild<ChatWindow*>())
            window->Release();
    }
    _channel.reset();
}
}
