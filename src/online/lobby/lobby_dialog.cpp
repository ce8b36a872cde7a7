/*
 * Turns the relay client's room list into rows and the player's presses into requests to join or
 * create a room. The requests give no result here: answers come back as RoomJoined, RoomJoinError
 * or NetLog through the subscription in _hearing, which is taken in OnEnabled and dropped in
 * OnDisabled. Two steps are put off to Update by flags: rebuilding the rows while one is held
 * down, and going back once the connection has gone. Both flags must be cleared on each new visit.
 */
#include "online/lobby/lobby_dialog.h"

#include "app/social/game_invite_service.h"
#include "engine/input/input.h"
#include "engine/text.h"
#include "online/chat/chat_filter.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_error_text.h"
#include "online/core/relay_net_service.h"
#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_properties.h"
#include "protocol/room/room_names.h"
#include "runtime/enum.h"
#include "runtime/log.h"
#include "state/localisation.h"
#include "ui_toolkit/text/text_helpers.h"
#include "ui_toolkit/views/input_dialog.h"

#include <QFont>

namespace Crovask::Online
{
namespace
{
using Settings = NetworkingSettings;

namespace RelayCodes = Protocol::Relay::RelayCodes;
/// Long enough for a name, short enough for a row.
constexpr int MaxRoomNameLength = 32;

std::int64_t Property(const Protocol::Relay::Properties& properties, std::string_view key)
{
    // A property that the room does not list counts as 0, so such a room shows no spectators and
    // counts as not started.
    return Protocol::Relay::FindProperty(properties, key).value_or(0);
}
}

RoomRow RoomRow::Of(const Protocol::Relay::RoomSummary& room)
{
    RoomRow row;
    row.Name = room.Name;
    row.Spectators = static_cast<int>(Property(room.ListedProperties, Protocol::Room::RoomProperties::SpectatorCount));
    // The member count takes in the spectators, so they come off again: 4 members of whom 1
    // watches make 3 players.
    row.Players = room.MemberCount - row.Spectators;
    row.MaxMembers = room.MaxMembers;
    row.Started = Property(room.ListedProperties, Protocol::Room::RoomProperties::Started) != 0;
    row.Joinable = room.Open && !row.Started && row.Players < room.MaxMembers - row.Spectators - 1;
    return row;
}

std::string LobbyDialog::PublicRoomName(const std::string& typed)
{
    // The name is cut before anything else. Underscores then become spaces so that the filter sees
    // separate words, and go back afterwards: "my_room" is checked as "my room" and returned as
    // "my_room".
    QString name = Engine::ToQString(typed).left(MaxRoomNameLength);
    name.replace('_', ' ');
    name = ChatFilter::CensorText(name);
    name.replace(' ', '_');
    return name.toStdString();
}

void LobbyDialog::OnEnabled()
{
    Dialog::OnEnabled();
    _notifier->Hide();
    // A flag left over from the last visit would send the player straight back, or keep the rows
    // from being rebuilt.
    _leavingWhenQuiet = false;
    _rowsHeld = false;
    QString address = Engine::ToQString(_online->Client().Address());
    if (address.endsWith("/relay"))
        address.chop(6);
    _address = address;
    _subtitle = Engine::ToQString(_localisation->GetText("lobby_subtitle", {{"{address}", address.toStdString()}}));
    if (!_hearing)
        _hearing = _online->AddDelegate(*this);
    // Without a connection there are no rooms to show and nobody to ask, so the rest of the
    // set-up, the invitation included, is skipped.
    if (_online->Status() != OnlineStatus::Online)
    {
        OnBackPressed();
        return;
    }
    // Back from a room, the list of rooms is asked for again.
    if (_online->Client().CurrentState() == RelayClient::State::ConnectedToMaster)
        _online->Client().OpJoinLobby();
    // Whatever an earlier room left behind, the next one is entered as a player who is not yet
    // ready.
    _online->SetLocalMemberType(NetMemberType::Player);
    _online->SetSelfReady(false);
    // List changes are not heard while the dialog is disabled, so the rows are read afresh here.
    // The invitation comes after that, since it may go straight on to a room.
    RefreshRoomGrid();
    JoinInvitedRoom();
}

void LobbyDialog::OnDisabled()
{
    _hearing.Reset();
}

void LobbyDialog::OnBackPressed()
{
    if (_notifier->IsShowing())
        _notifier->Hide();
    Dialog::OnBackPressed();
}

void LobbyDialog::Update(double)
{
    if (Engine::Input::Current().Keys().WasJustPressed(Qt::Key_F5))
        RefreshRoomGrid();
    // Once the row's click has been heard.
    if (_listBehind && !_rowsHeld)
        RefreshRoomGrid();
    // Not while a screen comes or goes: the way back waits for that.
    if (_leavingWhenQuiet && !_notifier->IsShowing() && isEnabled() && !IsTransitioning())
    {
        // Cleared before going back, so that the next frame does not press back a second time.
        _leavingWhenQuiet = false;
        OnBackPressed();
    }
}

void LobbyDialog::HoldRows(bool held)
{
    // Letting go does not rebuild the rows here. Update does it, so that the old row still exists
    // when its click arrives.
    _rowsHeld = held;
}

void LobbyDialog::RefreshRoomGrid()
{
    // Notes a refresh as owed while a row is held and settles the debt otherwise, so several
    // changes during one hold cost a single rebuild.
    _listBehind = _rowsHeld;
    if (_rowsHeld)
        return;
    QVariantList rooms;
    for (const Protocol::Relay::RoomSummary& summary : _online->Client().RoomList())
    {
        const RoomRow row = RoomRow::Of(summary);
        rooms.push_back(QVariantMap{
            {"name", Engine::ToQString(row.Name)},
            {"players", row.Players},
            {"spectators", row.Spectators},
            {"maxMembers", row.MaxMembers},
            {"started", row.Started},
            {"joinable", row.Joinable},
            {"count", Engine::ToQString(_localisation->GetText("lobby_room_players", {{"{n}", row.Players}}))},
            {"watchers", Engine::ToQString(_localisation->GetText("lobby_watchers", {{"{n}", row.Spectators}}))}});
    }
    _rooms = rooms;
}

bool LobbyDialog::IsStartedInList(const std::string& name) const
{
    // Asks only the list that the client holds now. A name that is not in it gives false, and the
    // callers then put the request to the server.
    return std::ranges::any_of(_online->Client().RoomList(), [&](const Protocol::Relay::RoomSummary& room) {
        return room.Name == name && RoomRow::Of(room).Started;
    });
}

bool LobbyDialog::CanAsk()
{
    // Failure puts up a notice, so the callers make this check after the tests that ignore a
    // press; otherwise an ignored press would still raise one.
    if (_online->Client().IsConnectedAndReady())
        return true;
    RoomJoinError(RelayCodes::NoConnection, "No connection");
    return false;
}

void LobbyDialog::JoinInvitedRoom()
{
    // A missing invitation service is treated like having no invitation.
    const std::optional<std::string> invited = _invites ? _invites->ClaimInvite() : std::nullopt;
    if (!invited)
        return;
    if (IsStartedInList(*invited))
        ReportStarted("Public game already exists and is started (join prevented)");
    else if (CanAsk())
        _online->CreateOrJoinPublicRoom(*invited);
}

void LobbyDialog::OnCreatePressed(bool privateRoom)
{
    if (_notifier->IsShowing() || !isEnabled())
        return;
    Run([this, privateRoom] { return AskForName(privateRoom); });
}

void LobbyDialog::OnCreatePrivatePressed()
{
    if (_notifier->IsShowing() || !isEnabled() || !CanAsk())
        return;
    _online->CreateAndJoinPrivateRoom();
}

Task<> LobbyDialog::AskForName(bool privateRoom)
{
    // The field itself masks no words: an open room's name is masked afterwards in PublicRoomName,
    // and a private key is sent as it was entered.
    nameEntry()->ProfanityFilter = nullptr;
    // The name keeps to the one that the others have always met under, with an underscore for a space; the line
    // above the field says so as soon as he types one, so that what the room is called comes as no surprise. Like a
    // saved game's name, it holds only what its face can draw.
    nameEntry()->ValidateInput = [this](const QString&, int, QChar added) {
        if (!UI::HasCharacterFixed(QFont(titleFont()), added.unicode()))
            return QChar();
        if (added != ' ')
            return added;
        nameEntry()->setProperty("message", Engine::ToQString(_localisation->GetText("ui_enter_roomname_space")));
        return QChar('_');
    };
    const UI::InputDialog::Answer name = co_await nameEntry()->RunDialogAsync(
        {.Title =
             _localisation->GetText(privateRoom ? "ui_enter_roomname_private_msg" : "ui_enter_roomname_public_msg"),
         .Placeholder = _localisation->GetText(privateRoom ? "ui_enter_roomkey_prompt" : "ui_enter_roomname_prompt"),
         .MaxLength = MaxRoomNameLength});
    // The connection is checked after the wait because it may have ended while the player was
    // typing. A cancelled or empty answer returns before that check, and so without a notice.
    if (!name || name->empty() || !CanAsk())
        co_return;
    if (privateRoom)
    {
        // The list is not searched for a private key. If that room's game has already begun,
        // RoomJoined finds out after the join.
        _online->CreateOrJoinPrivateRoom(*name);
        co_return;
    }
    // The search and the request must use the same converted name, because masking may have
    // changed what was typed and the room is created under the result.
    const std::string roomName = PublicRoomName(*name);
    if (IsStartedInList(roomName))
        ReportStarted("Public game already exists and is started (join prevented)");
    else
        _online->CreateOrJoinPublicRoom(roomName);
}

void LobbyDialog::OnRoomClicked(const QString& name)
{
    if (_notifier->IsShowing() || !isEnabled() || _online->Status() == OnlineStatus::Connecting)
        return;
    // The name comes from the list, so it is sent unchanged; converting it again could ask for a
    // different room.
    if (CanAsk())
        _online->CreateOrJoinPublicRoom(name.toStdString());
}

void LobbyDialog::OnStatusChanged(OnlineStatus status)
{
    Log::Debug("Status changed: {}", EnumName(status));
    // Only marks the wish to leave. Update acts on it once no notice is showing, so a message
    // about the lost connection can be read first.
    if (status == OnlineStatus::Offline)
        _leavingWhenQuiet = true;
}

void LobbyDialog::RoomJoinError(int error, const std::string& result)
{
    Log::Warning("Room join error: {} {}", error, result);
    if (error == RelayCodes::JoinFailedFoundActiveJoiner)
    {
        // For this code alone the connection is ended, and going back is handed to the notice as
        // its completion. After other errors the player stays in the lobby.
        _online->Disconnect();
        NetLog(error, NotificationPriority::Normal, [this] { OnBackPressed(); });
        return;
    }
    NetLog(error, NotificationPriority::Normal, {});
}

void LobbyDialog::ReportStarted(const std::string& result)
{
    // The relay's own text of this code speaks of a name that is taken; here the room's game has begun.
    Log::Warning("Room join error: {} {}", RelayCodes::GameIdAlreadyExists, result);
    _notifier->Show(_localisation->GetText("lobby_room_started_refused"), {}, true);
}

void LobbyDialog::RoomJoined(CvkRelayRoom& room)
{
    if (!room.IsStarted())
    {
        // A disabled dialog must not start a transition, even if the answer arrives late.
        if (isEnabled())
            TransitionDialog(toRoomConfig());
        return;
    }
    ReportStarted("Private game exists but is started (join abandoned)");
    // By now the player is a member of the started room, so he has to leave it again; the notice
    // alone would keep him in it while the list is on screen.
    _online->LeaveRoom();
}

void LobbyDialog::RoomExited()
{
    Log::Debug("RoomExited");
}

void LobbyDialog::NetLog(const std::string& message, NotificationPriority)
{
    Log::Info("{}", message);
    _notifier->Show(message, {}, false);
}

void LobbyDialog::NetLog(int error, NotificationPriority, std::function<void()> onErrorComplete)
{
    const std::string text = RelayErrorText(*_localisation, error);
    Log::Info("{}", text);
    _notifier->Show(text, std::move(onErrorComplete), true);
}
}
