#pragma once

#include "front_end/screens/shell/menu_dialog.h"
#include "online/chat/chat_window.h"
#include "online/chat/room_chat_channel.h"
#include "online/core/net_contracts.h"
#include "online/core/notification_bar.h"
#include "online/invitations/invite_friends_root.h"
#include "online/room_setup/room_seats.h"
#include "ui_toolkit/controls/value_controls.h"

#include <QPointer>
#include <QVariantList>

#include <map>
#include <memory>

namespace Crovask::App
{
class GameInviteService;
}

namespace Crovask::FrontEnd
{
class GameConfigManagementService;
}

namespace Crovask::Online
{
class CvkRelayNetService;

/// The room before its game: every member sees the same five seats and the same optional rules. Members take and give
/// up seats, the leader chooses the rules and starts, and when the start comes every machine enters the same game.
/// A change is sent to the room and applied only when it comes back, so that all apply the same changes in one order.
class RoomSetupDialog : public FrontEnd::Dialog, public IConnectionDelegate, public ICvkRoomDelegate
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RoomSetupDialogBase)
    CROVASK_REQUIRED(Crovask::Online::ChatWindow*, chat)
    CROVASK_REQUIRED(Crovask::Online::NotificationBar*, notifier)
    CROVASK_REQUIRED(Crovask::Online::InviteFriendsRoot*, inviteFriends)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, freePlacementToggle)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, rumourTokenToggle)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, lairsToggle)
    CROVASK_REQUIRED(Crovask::UI::Toggle*, powerCardParentToggle)
    /// In the order of the bits of `PowerCardFlags`.
    CROVASK_LIST(Crovask::UI::Toggle, powerCardToggles)
    CROVASK_PROPERTY(QString, title)
    /// How others find the room.
    CROVASK_PROPERTY(QString, keyLine)
    /// Each {seat, name, human, mine, claimable, showSelector, localPlayer}.
    CROVASK_PROPERTY(QVariantList, seatRows)
    /// Each {name, leader, ready, spectator, local}.
    CROVASK_PROPERTY(QVariantList, memberRows)
    CROVASK_PROPERTY(bool, isLeader)
    CROVASK_PROPERTY(bool, canStart)
    /// This build can invite friends; and the room has places for them.
    CROVASK_PROPERTY(bool, offersInvitations)
    CROVASK_PROPERTY(bool, canInvite)
    /// Why the game cannot start yet, or whom it waits for.
    CROVASK_PROPERTY(QString, waitingLine)
    /// Several people at this machine hold seats, told apart as Player 1, Player 2 and so on.
    CROVASK_PROPERTY(bool, sharesMachine)
    /// The room is lost for good, as when its server stopped: nothing of it is offered any more.
    CROVASK_PROPERTY(bool, roomClosed)
    /// The way to the title, for a room lost with the line to its server; without one it is left for the lobby.
    CROVASK_PROPERTY(Crovask::Engine::Timeline*, toTitle)

public:
    using Dialog::Dialog;
    ~RoomSetupDialog() override;

    Q_INVOKABLE void OnCharacterClaimPressed(int seat);
    Q_INVOKABLE void OnHumanIndexChanged(int seat, int direction);
    Q_INVOKABLE void OnPlayButton();
    Q_INVOKABLE void OnInvitePressed();
    void OnBackPressed() override;

    // What the net service says.
    void RoomJoined(CvkRelayRoom& room) override;
    void RoomExited() override;
    void RoomJoinError(int error, const std::string& result) override;
    void OnStatusChanged(OnlineStatus status) override;

    // What the room says.
    void OnMemberList(const std::vector<CvkNetRoomMember>& members) override;
    void OnMemberJoined(const CvkNetRoomMember& member) override;
    void OnMemberLeft(const CvkNetRoomMember& member) override;
    void OnLeaderChanged() override { Refresh(); }
    void OnGameOptionsSynced(const Core::AdvancedRules& rules) override;
    void OnPlayerConfigSynced(const Core::PlayerConfig& config, int seat) override;
    void OnGameStarted(const GameStartEvent& start) override;

    const RoomSeats& Seats() const { return *_seats; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Update(double deltaTime) override;
    void LetGoOfRoom();
    /// The notice's click once the room is lost for good: to the lobby while the line is up, else to the title.
    void LeaveClosedRoom();
    void Refresh();
    void ShowRules();
    void SendRules();
    void Send(const std::vector<SeatChange>& changes);
    std::string LocalId() const;
    std::string LocalName() const;
    std::vector<SeatedMember> SeatedMembers() const;

    Engine::Injected<CvkRelayNetService> _online;
    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<FrontEnd::GameConfigManagementService> _handOver;
    Engine::Injected<App::GameInviteService> _invites;
    CvkRelayRoom* _room = nullptr;
    std::optional<RoomSeats> _seats;
    Core::AdvancedRules _rules{.FreePlacement = false};
    std::unique_ptr<RoomChatChannel> _chatChannel;
    /// The bar that watches the room's connection while the dialog is open.
    QPointer<NotificationBar> _watching;
    std::map<std::string, bool> _shownOldSaveVerWarningForPlayer;
    std::vector<Subscription> _toggles;
    bool _starting = false;
    /// What the net service and the room tell the dialog while it is open; last, so that they end first.
    Subscription _hearing;
    Subscription _hearingRoom;
};
}
