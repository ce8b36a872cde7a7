#pragma once

#include "front_end/screens/shell/menu_dialog.h"
#include "online/core/net_contracts.h"
#include "online/core/notification_bar.h"
#include "protocol/relay/relay_messages.h"
#include "ui_toolkit/views/input_dialog.h"

#include <QVariantList>

namespace Crovask::App
{
class GameInviteService;
}

namespace Crovask::Online
{
class CvkRelayNetService;

/// A listed room as its row shows it.
struct RoomRow
{
    static RoomRow Of(const Protocol::Relay::RoomSummary& room);

    std::string Name;
    int Players = 0;
    int Spectators = 0;
    int MaxMembers = 0;
    bool Started = false;
    /// Open, not begun, and with a place for one more player.
    bool Joinable = false;
};

/// The rooms of the server: its open rooms to join, and the ways to make a room or join a private one by its key.
/// Once a room is joined whose game has not begun, it moves on to the room's set-up. What the server refuses is told
/// in the notice bar, and no other press is heard until it is read.
class LobbyDialog : public FrontEnd::Dialog, public IConnectionDelegate
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LobbyDialogBase)
    CROVASK_REQUIRED(Crovask::Engine::Timeline*, toRoomConfig)
    CROVASK_REQUIRED(Crovask::Online::NotificationBar*, notifier)
    CROVASK_REQUIRED(Crovask::UI::InputDialog*, nameEntry)
    /// The face in which the rooms' names are shown, which decides what a name may hold.
    CROVASK_REQUIRED(QString, titleFont)
    /// Each {name, players, spectators, maxMembers, started, joinable}.
    CROVASK_PROPERTY(QVariantList, rooms)
    CROVASK_PROPERTY(QString, address)
    /// Which server the rooms are on.
    CROVASK_PROPERTY(QString, subtitle)

public:
    using Dialog::Dialog;

    /// An open room's name: as typed, with spaces as underscores and any offensive word masked.
    static std::string PublicRoomName(const std::string& typed);

    Q_INVOKABLE void OnCreatePressed(bool privateRoom);
    /// A private room under a fresh six-digit key.
    Q_INVOKABLE void OnCreatePrivatePressed();
    Q_INVOKABLE void OnRoomClicked(const QString& name);
    Q_INVOKABLE void RefreshRoomGrid();
    /// A row is held down, or let go of. Meanwhile the list stands as it is, since the rows are made anew on each
    /// change and a row made anew under the pointer would never hear its click; the list catches up after.
    Q_INVOKABLE void HoldRows(bool held);
    void OnBackPressed() override;

    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoinError(int error, const std::string& result) override;
    void RoomJoined(CvkRelayRoom& room) override;
    void RoomExited() override;
    void OnRoomListUpdated() override { RefreshRoomGrid(); }
    void NetLog(const std::string& message, NotificationPriority priority) override;
    void NetLog(int error, NotificationPriority priority) override { NetLog(error, priority, {}); }
    void NetLog(int error, NotificationPriority priority, std::function<void()> onErrorComplete);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Update(double deltaTime) override;
    Task<> AskForName(bool privateRoom);
    bool IsStartedInList(const std::string& name) const;
    /// The server is there to ask; otherwise the player is told so.
    bool CanAsk();
    void JoinInvitedRoom();
    void ReportStarted(const std::string& result);

    Engine::Injected<CvkRelayNetService> _online;
    Engine::Injected<App::GameInviteService> _invites;
    Engine::Injected<ILocalisationService> _localisation;
    bool _leavingWhenQuiet = false;
    bool _rowsHeld = false;
    /// The rooms changed while a row was held down.
    bool _listBehind = false;
    /// While the dialog is enabled; last, so that it ends first.
    Subscription _hearing;
};
}
