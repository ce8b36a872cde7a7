#pragma once

#include "controller/remote/game_room.h"
#include "online/core/net_contracts.h"

#include <optional>
#include <string>

namespace Crovask::Online
{
/// A net service for a build without online play: it has no room, is never online, and every operation that would
/// go online fails.
class CvkNullNetService final : public INetService
{
public:
    CvkRelayRoom* Room() const override { return nullptr; }
    Core::IGameRoom& GameRoom() override;
    OnlineStatus Status() const override { return OnlineStatus::Offline; }
    int DefaultMaxPlayers() const override { return 5; }
    NetMemberType GetLocalMemberType() const override;
    void LeaveRoom() override;
    void Reconnect() override;
    void OnSent(const Core::ActionPtr& action) override;
    Subscription AddDelegate(IConnectionDelegate&) override { return {}; }

    void Connect(const std::string& userName, const std::string& onlineVersion);
    void SetCurrentSaveVersion(int saveVersion);

    std::optional<std::string> UserId;
};
}
