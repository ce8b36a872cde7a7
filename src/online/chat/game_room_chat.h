#pragma once

#include "local_player/scene/room_chat.h"
#include "online/chat/room_chat_channel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace Crovask::Online
{
class ChatWindow;
class CvkRelayNetService;

/// The room's chat over the game screen: a button under the pause button, and the window it opens. The game takes the
/// room's other items itself.
class GameRoomChat final : public Gameplay::IRoomChat
{
public:
    explicit GameRoomChat(CvkRelayNetService& online) : _online(online) {}
    ~GameRoomChat() override;

    void Open(QQuickItem& view, QQuickItem& dialogs, std::span<const Core::PlayerConfig> seats) override;
    void Close() override;
    void SeatsChanged(std::span<const Core::PlayerConfig> seats) override;
    void LineChanged(const std::string& memberId, bool isDown) override;
    QQuickItem* Panel() const override;

private:
    CvkRelayNetService& _online;
    std::vector<Core::PlayerConfig> _seats;
    std::unique_ptr<RoomChatChannel> _channel;
    QPointer<QQuickItem> _overlay;
};
}
