/*
 * Takes the player from this screen to the lobby. OnClick starts an attempt, and Update then
 * carries it on frame by frame: it waits for an old line to close, connects, asks for the lobby
 * and moves to the next screen once the lobby is joined. The relay's callbacks only log or note
 * what happened, in _inLobby and _cause, for Update and Fail to use. An accepted invitation starts
 * the attempt without a press. It is given up when the attempt fails or is cancelled, but left in
 * place on success.
 */
#include "online/lobby/connect_to_lobby.h"

#include "app/platform/application.h"
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "app/storage/storage.h"
#include "controller/log/persistent_game_state.h"
#include "engine/text.h"
#include "liveops/client/guest_name.h"
#include "online/core/network_status_service.h"
#include "online/core/networking_settings.h"
#include "online/core/relay_net_service.h"
#include "protocol/backend/display_names.h"
#include "runtime/enum.h"
#include "runtime/log.h"
#include "state/localisation.h"

namespace Crovask::Online
{
void ConnectToLobbyAndTransition::OnEnabled()
{
    _connecting = false;
    // A program without online play has no relay to reach.
    _usable = _online && (!_netStat || _netStat->CurrentStatus() != NetworkStatusService::Status::NoConnection);
    if (!_online)
        return;
    _address = Engine::ToQString(_playerPrefs->GetString(OnlineServerAddressKey, DefaultOnlineServerAddress));
    _online->ClearRoom();
    if (!_hearing)
        _hearing = _online->AddDelegate(*this);
    // The other branch is also taken when there is no invitation, and then does nothing.
    if (_invites && _invites->InviteAvailable() && _usable)
        OnClick();
    else
        GiveUpInvitation("there is no network");
}

void ConnectToLobbyAndTransition::GiveUpInvitation(std::string_view why)
{
    // Kept, an invitation that cannot be followed would start the connection again, and the title screen would send
    // the player back here again and again.
    if (_invites && _invites->InviteAvailable())
        Log::Info("Gave up the invitation to room {}: {}", *_invites->ClaimInvite(), why);
}

void ConnectToLobbyAndTransition::OnDisabled()
{
    _hearing.Reset();
}

// A logged-in player whose name breaks the rule gets a guest name as well. OnClick compares the
// result with the name of the open line, so a name that differed from call to call would force a
// new connection each time.
std::string ConnectToLobbyAndTransition::DisplayName() const
{
    // The relay holds the name that others are shown to the rule of display names: the first that keeps it.
    const auto usable = [](const std::string& name) {
        return Protocol::Backend::DisplayNames::Check(name) == Protocol::Backend::DisplayNames::Fault::None;
    };
    if (_signIn && signIn()->IsLoggedIn())
        if (std::string name = signIn()->User().DisplayName; usable(name))
            return name;
    return FrontEnd::LiveOps::GuestName(_playerPrefs ? &*_playerPrefs : nullptr,
                                        _platformService ? &*_platformService : nullptr,
                                        _storage ? &*_storage : nullptr);
}

void ConnectToLobbyAndTransition::OnClick()
{
    if (_connecting || !_usable)
        return;
    _failure = QString();
    _address = Engine::ToQString(_playerPrefs->GetString(OnlineServerAddressKey, DefaultOnlineServerAddress));
    // The relay knows a member by the name his connection gave it. One who has logged in or out, or changed his name,
    // since the line to the lobby was opened would enter rooms under the old one: he connects again under the new.
    const bool renamed = _online->Status() != OnlineStatus::Offline && !_online->Client().InRoom() &&
                         _online->ConnectedName() != DisplayName();
    // Already in the lobby under the right name, so there is nothing to wait for.
    if (!renamed && _online->Client().CurrentState() == RelayClient::State::JoinedLobby)
    {
        Succeed();
        return;
    }
    _waitingText =
        Engine::ToQString(_localisation->GetText("online_connecting", {{"{address}", _address->toStdString()}}));
    SetConnecting(true);
    if (renamed)
    {
        Log::Info("Connecting again, for the name that the others see has changed");
        _renaming = true;
        // Update looks at this flag before anything else, and the old line's lobby would otherwise
        // count as the new one's.
        _inLobby = false;
        _online->Disconnect();
    }
    // If the old line closes at once, the new one starts here; if not, Update starts it later. A
    // line that is already connecting or online is left alone, and Update follows it.
    if (_online->Status() == OnlineStatus::Offline &&
        _online->Client().CurrentState() == RelayClient::State::Disconnected)
    {
        _renaming = false;
        StartConnecting();
    }
}

void ConnectToLobbyAndTransition::StartConnecting()
{
    // Cleared before connecting, so that an error or a lobby noted from now on belongs to this
    // attempt.
    _cause.reset();
    _askedForLobby = false;
    _inLobby = false;
    _online->Connect(DisplayName(), _online->OnlineVersion());
}

void ConnectToLobbyAndTransition::Cancel()
{
    if (!_connecting)
        return;
    Log::Info("The player gave up connecting");
    // Left in place, the invitation would make the next Update press the button again.
    GiveUpInvitation("the player stopped");
    SetConnecting(false);
    _online->Disconnect();
}

void ConnectToLobbyAndTransition::SetConnecting(bool connecting)
{
    _connecting = connecting;
    // A rename under way ends with the attempt but survives its start.
    _renaming = _renaming && connecting;
    _waited = 0;
}

void ConnectToLobbyAndTransition::Update(double deltaTime)
{
    // An invitation accepted on this very screen leads on as one accepted before it.
    if (!_connecting && _invites && _invites->InviteAvailable() && _usable && _failure->isEmpty() &&
        !_dialog->IsTransitioning())
        OnClick();
    if (!_connecting)
        return;
    // Counts from the press, so closing an old line and opening the new one share the same
    // patience.
    _waited += deltaTime;
    if (_inLobby)
    {
        Succeed();
        return;
    }
    if (_renaming)
        ConnectOnceTheOldLineHasClosed();
    else if (!FollowTheLine())
        return;
    if (_connecting && _waited > Patience)
    {
        _online->Disconnect();
        Fail("online_failed");
    }
}

void ConnectToLobbyAndTransition::ConnectOnceTheOldLineHasClosed()
{
    // Until it has, no new one can open.
    if (_online->Client().CurrentState() != RelayClient::State::Disconnected)
        return;
    _renaming = false;
    StartConnecting();
}

// Returns false only after it has called Fail, which has then ended the attempt.
bool ConnectToLobbyAndTransition::FollowTheLine()
{
    switch (_online->Status())
    {
    case OnlineStatus::Online:
        // The lobby is asked for once. A line that is in the lobby at the first look skips the
        // request and falls to the second test, as do all later frames; the flag set there makes
        // the next Update succeed.
        if (!std::exchange(_askedForLobby, true) && _online->Client().CurrentState() != RelayClient::State::JoinedLobby)
            _online->Client().OpJoinLobby();
        else if (_online->Client().CurrentState() == RelayClient::State::JoinedLobby)
            _inLobby = true;
        return true;
    case OnlineStatus::Connecting: return true;
    // The text depends on how far the attempt came: lost after the lobby was asked for, or never
    // connected.
    case OnlineStatus::Offline: Fail(_askedForLobby ? "online_lost_before_lobby" : "online_failed"); return false;
    }
    return true;
}

void ConnectToLobbyAndTransition::Succeed()
{
    SetConnecting(false);
    // Set before the lobby opens, as SeatReturn does before it rejoins a room.
    _online->SetCurrentSaveVersion(Core::PersistentGameState::CurrentSaveVersion);
    _dialog->TransitionDialog(toLobby());
}

void ConnectToLobbyAndTransition::Fail(const std::string& key)
{
    SetConnecting(false);
    const std::string address = _address->toStdString();
    std::string text = _localisation->GetText(key, {{"{address}", address}});
    if (_cause)
    {
        const std::string causeKey = "relay_error_" + std::to_string(*_cause);
        // A cause of 7 looks for the text "relay_error_7"; without such a text the message stays
        // general, and the code is found only in the log.
        if (_localisation->TextExistsForKey(causeKey))
            text +=
                "\n" + _localisation->GetText("online_failed_cause", {{"{cause}", _localisation->GetText(causeKey)}});
    }
    Log::Info("Could not reach the lobby at {}: {}", address, key);
    GiveUpInvitation("the server could not be reached");
    _failure = Engine::ToQString(text);
}

void ConnectToLobbyAndTransition::OnStatusChanged(OnlineStatus status)
{
    // Nothing is decided here, because FollowTheLine reads the status itself each frame.
    Log::Debug("Status changed: {}", EnumName(status));
}

void ConnectToLobbyAndTransition::NetLog(const std::string& message, NotificationPriority)
{
    Log::Info("{}", message);
}

void ConnectToLobbyAndTransition::NetLog(int error, NotificationPriority)
{
    // Kept for Fail to explain; a later error replaces an earlier one.
    _cause = error;
    Log::Info("The connection failed: {}", error);
}

void ConnectToLobbyAndTransition::LobbyJoined()
{
    Log::Debug("LobbyJoined");
    // The change of screen waits for the next Update. If the lobby is left before then,
    // LobbyExited takes the flag back and no change follows.
    _inLobby = true;
}

void ConnectToLobbyAndTransition::LobbyExited()
{
    Log::Debug("LobbyExited");
    _inLobby = false;
}
}
