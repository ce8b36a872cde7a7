/*
 * Runs the screen where a room's members share out seats and settle the rules before the game. A
 * press becomes a message to the room, and the delegate callbacks bring the result into _seats and
 * _rules, from which Refresh and ShowRules rebuild what is shown. Update watches for a lost
 * connection. OnEnabled hooks the dialog to the service, the room, the chat and the bar, and
 * LetGoOfRoom unhooks it again.
 */
#include "online/room_setup/room_setup_dialog.h"

#include "app/platform/build_version.h"
#include "app/platform/global_settings.h"
#include "app/social/friends_service.h"
#include "app/social/game_invite_service.h"
#include "controller/log/persistent_game_state.h"
#include "engine/services.h"
#include "engine/text.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "front_end/screens/setup/player_config_adjuster.h"
#include "online/core/connection_status_monitor.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_net_service.h"
#include "online/core/relay_room.h"
#include "protocol/room/game_events.h"
#include "runtime/enum.h"
#include "runtime/log.h"
#include "state/localisation.h"

namespace Crovask::Online
{
using Core::PlayerConfig;
using Core::PlayerType;
using Core::PowerCardFlags;

RoomSetupDialog::~RoomSetupDialog()
{
    LetGoOfRoom();
}

void RoomSetupDialog::OnEnabled()
{
    Dialog::OnEnabled();
    _shownOldSaveVerWarningForPlayer.clear();
    _starting = false;
    _roomClosed = false;
    inviteFriends()->OnBackPressed();
    inviteFriends()->SetErrorDisplay(notifier());
    _rules = InitialRoomRules;
    // Refresh and the seat handlers dereference _seats, so it must be filled before RoomJoined or
    // any delegate call. The + 1 belongs to the default alone: a default of 4 gives 5, while a
    // room's MaxPlayers is passed as it is.
    _seats.emplace(FrontEnd::ComputerNames(*_localisation),
                   _online->Room() ? _online->Room()->CurrentState().MaxPlayers : _online->DefaultMaxPlayers() + 1);

    _toggles.clear();
    for (UI::Toggle* toggle : {freePlacementToggle(), rumourTokenToggle(), lairsToggle()})
        _toggles.push_back(toggle->ValueChanged.Subscribe([this](bool) { SendRules(); }));
    // SendRules reads the cards and not this toggle, so all of them must be set before it runs.
    _toggles.push_back(powerCardParentToggle()->ValueChanged.Subscribe([this](bool on) {
        for (UI::Toggle* card : _powerCardToggles)
            card->SetOn(on);
        SendRules();
    }));
    for (UI::Toggle* card : _powerCardToggles)
        _toggles.push_back(card->ValueChanged.Subscribe([this](bool) { SendRules(); }));

    if (!_hearing)
        _hearing = _online->AddDelegate(*this);
    if (CvkRelayRoom* room = _online->Room())
        RoomJoined(*room);
    _watching = notifier();
    _watching->KeepRoomDelegate(*this);
    _watching->WatchRoom([this] { LeaveClosedRoom(); });

    _chatChannel = std::make_unique<RoomChatChannel>(*_online);
    chat()->Init(_chatChannel.get());
    _online->SetSelfReady(true);
    ShowRules();
    Refresh();
}

void RoomSetupDialog::Update(double)
{
    // As in a game, the bar says why until it is read; behind it the room shows that it has gone.
    const CvkConnectionStatusMonitor* monitor = _watching ? _watching->Monitor() : nullptr;
    if (const bool closed = monitor && monitor->HasGivenUp(); closed != roomClosed())
    {
        _roomClosed = closed;
        Refresh();
    }
    // An invitation to this very room asks nothing of the player: he is here already.
    if (_room && _invites && _invites->PeekInvite() == _room->CurrentState().InviteKey)
    {
        // ClaimInvite is the step that takes the invitation away, though it stands as a log
        // argument. PeekInvite comes first so that an invitation to another room stays pending.
        Log::Info("Dropped the invitation to room {}: the player is in it", *_invites->ClaimInvite());
    }
}

void RoomSetupDialog::OnDisabled()
{
    LetGoOfRoom();
}

// Several exits reach this in turn, such as OnBackPressed and later the destructor, so every step
// must bear a second run.
void RoomSetupDialog::LetGoOfRoom()
{
    _toggles.clear();
    // The chat was given a bare pointer to the channel, so it must let go before the channel is
    // destroyed.
    if (_chat)
        chat()->Release();
    _chatChannel.reset();
    if (_watching)
    {
        _watching->ForgetRoomDelegate(*this);
        _watching->StopWatching();
    }
    _watching = nullptr;
    _hearingRoom.Reset();
    _room = nullptr;
    _hearing.Reset();
}

std::string RoomSetupDialog::LocalId() const
{
    return _online->UserId();
}

std::string RoomSetupDialog::LocalName() const
{
    const CvkNetRoomMember* member = _room ? _room->GetLocalPlayer() : nullptr;
    return member ? member->Name : _online->Client().LocalPlayer() ? _online->Client().LocalPlayer()->Name : "";
}

std::vector<SeatedMember> RoomSetupDialog::SeatedMembers() const
{
    std::vector<SeatedMember> members;
    if (_room)
    {
        for (const CvkNetRoomMember& member : _room->CurrentState().Members)
            members.push_back({member.Id, member.IsSpectator()});
    }
    return members;
}

void RoomSetupDialog::Send(const std::vector<SeatChange>& changes)
{
    if (!_room)
        return;
    for (const SeatChange& change : changes)
        _room->SendPlayerConfigOptions(change.Config, change.Seat);
}

void RoomSetupDialog::OnCharacterClaimPressed(int seat)
{
    if (!_room || seat < 0 || seat >= Core::SeatCount || _starting)
        return;
    const std::string me = LocalId();
    if (!_seats->IsFree(seat) && !_seats->IsHeldBy(seat, me))
        return;
    // The press is a switch: on a free seat IsHeldBy is false, so Claim gets true and takes it; on
    // the player's own seat Claim gets false and gives it up.
    Send(_seats->Claim(seat, !_seats->IsHeldBy(seat, me), me, LocalName()));
}

void RoomSetupDialog::OnHumanIndexChanged(int seat, int direction)
{
    if (!_room || _starting)
        return;
    // Any positive direction steps by 1 and the rest, zero included, by -1. An empty result means
    // there is nothing to send.
    if (const auto change = _seats->ChangeLocalPlayer(seat, direction > 0 ? 1 : -1, LocalId(), LocalName()))
        Send({*change});
}

void RoomSetupDialog::OnPlayButton()
{
    if (!_room || !_canStart || _starting)
        return;
    // This only asks the room: the leader's machine enters the game through OnGameStarted, like
    // the others.
    _room->StartGame();
}

void RoomSetupDialog::OnInvitePressed()
{
    if (!_room || !_canInvite)
        return;
    const CvkRoomState& state = _room->CurrentState();
    // Places left, with spectators counted as members: 5 places and 3 members leave 2. The cast
    // keeps the subtraction signed.
    inviteFriends()->Show(state.InviteKey, state.MaxPlayers - static_cast<int>(state.Members.size()));
}

void RoomSetupDialog::OnBackPressed()
{
    if (IsTransitioning())
        return;
    ChatTranscript::ClearChatHistory();
    // The room is left while it is still known here; then the dialog drops its own pointer and
    // subscriptions, so that none refers to a room that ClearRoom gives up.
    _online->LeaveRoom();
    LetGoOfRoom();
    _online->ClearRoom();
    Dialog::OnBackPressed();
}

void RoomSetupDialog::LeaveClosedRoom()
{
    // With the line still up, the lobby lists the rooms that are left; a server that has gone has none to list.
    if (_online->Status() == OnlineStatus::Online || !toTitle() || IsTransitioning())
        return OnBackPressed();
    Log::Info("The room has closed with the line to its server: back to the title");
    ChatTranscript::ClearChatHistory();
    LetGoOfRoom();
    _online->Disconnect();
    _online->ClearRoom();
    TransitionDialog(toTitle());
}

void RoomSetupDialog::RoomJoined(CvkRelayRoom& room)
{
    _room = &room;
    _hearingRoom = room.AddDelegate(*this);
    const CvkRoomState& state = room.CurrentState();
    _title = Engine::ToQString(_localisation->GetText("room_title", {{"{key}", state.InviteKey}}));
    _keyLine = Engine::ToQString(state.Type == RoomType::Private
                                     ? _localisation->GetText("room_private_key", {{"{key}", state.InviteKey}})
                                     : _localisation->GetText("room_public"));
    _online->GameRoom().Messages.clear();
    room.RefreshGameConfigOptions();
    Refresh();
}

// The pointer must go at once, since the press handlers take a null _room as the sign to do
// nothing.
void RoomSetupDialog::RoomExited()
{
    _room = nullptr;
    Refresh();
}

void RoomSetupDialog::RoomJoinError(int error, const std::string& result)
{
    Log::Info("Room join error: {} {}", error, result);
}

void RoomSetupDialog::OnStatusChanged(OnlineStatus status)
{
    Log::Debug("Status changed: {}", EnumName(status));
}

void RoomSetupDialog::OnMemberList(const std::vector<CvkNetRoomMember>& members)
{
    for (const CvkNetRoomMember& member : members)
    {
        // A member who is not ready is skipped without being marked, so the warning can still come
        // with a later list. With a current version of 12, a ready member at 12 passes and one at
        // 11 is reported once.
        if (!member.Ready || member.MaxSaveVersion >= Core::PersistentGameState::CurrentSaveVersion ||
            _shownOldSaveVerWarningForPlayer[member.Id])
            continue;
        _shownOldSaveVerWarningForPlayer[member.Id] = true;
        notifier()->Delegate().NotifyUser(
            _localisation->GetText("ui_multiplayer_online_legacy_mode_warning", {{"{player}", member.Name}}));
    }
    Refresh();
}

void RoomSetupDialog::OnMemberJoined(const CvkNetRoomMember& member)
{
    Log::Info("{} joined", member.Name);
    Refresh();
}

void RoomSetupDialog::OnMemberLeft(const CvkNetRoomMember& member)
{
    Log::Info("{} left", member.Name);
    _shownOldSaveVerWarningForPlayer.erase(member.Id);
    // One machine must speak for the absent member, or every one would send the same releases.
    if (_room && _room->IsLocalLeader())
        Send(_seats->FreeSeatsOf(member.Id));
    Refresh();
}

void RoomSetupDialog::OnGameOptionsSynced(const Core::AdvancedRules& rules)
{
    _rules = rules;
    Log::Debug("received {}", ToNumber(rules.PowerCardsConfig));
    ShowRules();
}

void RoomSetupDialog::OnPlayerConfigSynced(const PlayerConfig& config, int seat)
{
    if (seat < 0 || seat >= Core::SeatCount)
        return;
    const bool leader = _room && _room->IsLocalLeader();
    const RoomSeats::Arrival arrival = _seats->Apply(config, seat, leader);
    // What is sent here comes back to this method as a new change, so Apply must settle: an answer
    // that calls for another answer would keep the room busy for ever.
    if (arrival.Repeat)
        Send({*arrival.Repeat});
    Send(arrival.Releases);
    Refresh();
}

void RoomSetupDialog::OnGameStarted(const GameStartEvent& start)
{
    if (_starting)
        return;
    _starting = true;
    // Each machine builds the config itself, from the seats and rules the room last synced and the
    // shared seed. The toggles are not read, as they may show a change that has not come back yet.
    Core::GameConfig config(_seats->Players(), Core::GameConfig::eGameType::Network, start.seed, _rules, {});
    for (PlayerConfig& seat : config.Players)
        seat.InputUser = nullptr;
    Log::Info("The game starts with seed {}", start.seed);
    _handOver->CurrentSlot = "";
    // LoadGameScene gets no arguments, so the config must be waiting before it runs. The room is
    // neither left nor cleared here, unlike in OnBackPressed.
    _handOver->PushConfig(std::move(config));
    setEnabled(false);
    FrontEnd::GameLauncher::LoadGameScene();
}

void RoomSetupDialog::ShowRules()
{
    _freePlacementToggle->SetOn(_rules.FreePlacement);
    _rumourTokenToggle->SetOn(_rules.RumourTokens);
    _lairsToggle->SetOn(_rules.Lairs);
    // Toggle i stands for bit i: the third, i = 2, shows flag 1 << 2 = 4.
    for (int i = 0; i < _powerCardToggles.size(); ++i)
        _powerCardToggles[i]->SetOn(_rules.HasPowerCard(static_cast<PowerCardFlags>(1 << i)));
    _powerCardParentToggle->SetOn(_rules.PowerCardsConfig == PowerCardFlags::All);
}

void RoomSetupDialog::SendRules()
{
    if (!_room || !_room->IsLocalLeader())
        return;
    int flags = 0;
    for (int i = 0; i < _powerCardToggles.size(); ++i)
        flags |= _powerCardToggles[i]->isOn() ? 1 << i : 0;
    _powerCardParentToggle->SetOn(flags == ToNumber(PowerCardFlags::All));
    // _rules stays untouched until the room returns these through OnGameOptionsSynced. A rule not
    // named here would go out at its default, so a new one needs a line here and in ShowRules.
    const Core::AdvancedRules rules{.PowerCardsConfig = static_cast<PowerCardFlags>(flags),
                                    .FreePlacement = _freePlacementToggle->isOn(),
                                    .RumourTokens = _rumourTokenToggle->isOn(),
                                    .Lairs = _lairsToggle->isOn()};
    Log::Debug("sending {}", flags);
    _room->SendGameConfigOptions(rules);
}

void RoomSetupDialog::Refresh()
{
    // _seats is kept, so the rows come back if Update finds the room open again. Clearing
    // _canInvite and _canStart also stops OnInvitePressed and OnPlayButton, which test them.
    if (roomClosed())
    {
        _seatRows = QVariantList();
        _sharesMachine = false;
        _memberRows = QVariantList();
        _isLeader = false;
        _canInvite = false;
        _canStart = false;
        _waitingLine = Engine::ToQString(_localisation->GetText("room_closed"));
        return;
    }
    const std::string me = _room ? LocalId() : std::string();
    _isLeader = _room && _room->IsLocalLeader();
    const int localHumans = _seats->LocalHumanCount(me);

    QVariantList seats;
    const std::array<std::string, Core::SeatCount> characters = FrontEnd::ComputerNames(*_localisation);
    for (int seat = 0; seat < Core::SeatCount; ++seat)
    {
        const PlayerConfig& config = _seats->At(seat);
        // An own seat is claimable too, since pressing it gives it up. The selector waits for a
        // second local human. Local ids count from 0 and the text from 1, so id 0 reads as 1.
        const bool mine = _room && _seats->IsHeldBy(seat, me);
        // The seat is a character's; who plays it is said beside it.
        seats.push_back(QVariantMap{
            {"seat", seat},
            {"character", Engine::ToQString(characters.at(static_cast<size_t>(seat)))},
            {"name", Engine::ToQString(config.Type == PlayerType::Human ? config.PlayerName : std::string())},
            {"human", config.Type == PlayerType::Human},
            {"mine", mine},
            {"claimable", _room && (mine || _seats->IsFree(seat))},
            {"showSelector", mine && localHumans > 1},
            {"localPlayer", config.LocalGamePlayerID},
            {"localPlayerName",
             Engine::ToQString(_localisation->GetText("room_local_player", {{"{n}", config.LocalGamePlayerID + 1}}))}});
    }
    _seatRows = seats;
    _sharesMachine = localHumans > 1;

    QVariantList members;
    if (_room)
    {
        for (const CvkNetRoomMember& member : _room->CurrentState().Members)
            members.push_back(QVariantMap{{"name", Engine::ToQString(member.Name)},
                                          {"leader", member.Id == _room->CurrentState().LeaderId},
                                          {"ready", member.Ready},
                                          {"spectator", member.IsSpectator()},
                                          {"local", member.Id == me}});
    }
    _memberRows = members;

    const auto* friends = Engine::Services::Current().Find<App::IFriendsService>();
    // Without Steam nothing is offered; with it, a missing friends service counts as able to
    // deliver.
    _offersInvitations = App::ZelvoTechGlobalSettings::EnableSteam() && (!friends || friends->DeliversInvitations());
    _canInvite = _room && _room->CurrentState().MaxPlayers > static_cast<int>(_room->CurrentState().Members.size());
    // Needs _isLeader from above. OnPlayButton relies on this stored answer, so whatever changes
    // seats or members must end in Refresh.
    _canStart = _room && _seats->CanStart(_isLeader, SeatedMembers(), App::BuildVersion::IsPublic());
    // A member who holds no seat has a step to take before anyone can start.
    const bool seated = _room && localHumans > 0;
    // A leader who holds no seat reads room_need_players, not room_take_seat: the seat test
    // applies to the others only.
    _waitingLine = Engine::ToQString(_localisation->GetText(!_isLeader  ? seated ? "room_waiting" : "room_take_seat"
                                                            : _canStart ? "room_rules_leader"
                                                                        : "room_need_players"));
}
}
