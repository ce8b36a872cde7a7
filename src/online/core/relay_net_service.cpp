/*
 * Stands between the game and the relay client: it turns the game's wishes into client requests,
 * and the client calls back into this object. `Tick` has to run regularly, because it services the
 * client and thereby delivers the callbacks, and about every five seconds it tries to save the
 * seat. The saved record lets a new process return through `ResumeSeat` under the old member id.
 * It is cleared when the game ends, or when the player leaves or disconnects.
 */
#include "online/core/relay_net_service.h"

#include "online/core/networking_settings.h"
#include "online/core/room_requests.h"
#include "protocol/backend/display_names.h"
#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_properties.h"
#include "protocol/room/room_names.h"
#include "runtime/log.h"
#include "runtime/type_table.h"
#include "state/events/game_events.h"
#include "state/game_action.h"

#include <algorithm>
#include <array>

namespace Crovask::Online
{
using namespace Protocol::Relay;
using Settings = NetworkingSettings;

namespace
{
/// The server of a relay's address: without the path at which its relay is served.
std::string ServerOf(std::string relay)
{
    // Undoes what `Connect` appends, so `SessionTicket` is asked with the same form of server on
    // both ways in: "host/relay" becomes "host", and "host" stays as it is.
    if (relay.ends_with("/relay"))
        relay.resize(relay.size() - std::string_view("/relay").size());
    return relay;
}
}

CvkRelayNetService::CvkRelayNetService(std::function<std::string()> serverAddress, bool isPublicBuild)
    : _serverAddress(std::move(serverAddress)), _isPublicBuild(isPublicBuild), _memberId(MakeMemberId())
{
    Initialize();
    // A new game may begin in the room where the last one ended; clearing the name lets its seat
    // be saved again.
    _gameLife += Core::GameEvents::Start.Subscribe([this](const Core::GameConfig&) { _gameOverIn.clear(); });
    _gameLife += Core::GameEvents::End.Subscribe(this, &CvkRelayNetService::OnGameEnd);
}

CvkRelayNetService::~CvkRelayNetService()
{
    // The room is disposed of while the client still has its callbacks; only then is the client,
    // which outlives this body as a member, cut off from an object being destroyed.
    if (_room)
        _room->Dispose();
    _client.Callbacks = nullptr;
}

void CvkRelayNetService::Initialize()
{
    _client.Callbacks = this;
}

void CvkRelayNetService::Tick()
{
    // Comes first, so the steps below work with what has just arrived.
    _client.Service();
    _gameRoom.AnnounceAbsentees();
    _gameRoom.TellUntoldLines();
    // Often enough that the record's time-to-live, counted from the last of these, is nearly the room's.
    if (std::chrono::steady_clock::now() - _seatKeptAt > std::chrono::seconds(5))
        KeepSeat();
}

void CvkRelayNetService::KeepRejoinRecord(std::filesystem::path file)
{
    _rejoinFile.emplace(std::move(file));
}

std::optional<RejoinRecord> CvkRelayNetService::KeptSeat() const
{
    return _rejoinFile ? _rejoinFile->Load() : std::nullopt;
}

bool CvkRelayNetService::ResumeSeat(const RejoinRecord& record, const std::string& onlineVersion)
{
    // Checked before anything is changed, so a call during a connection leaves the member id and
    // the address alone.
    if (_client.CurrentState() != RelayClient::State::Disconnected)
        return false;
    // The game's seats name the member by this id, so he comes back as the same member.
    _memberId = record.MemberId;
    _client.SetAddress(record.Relay);
    Hello hello;
    hello.AppVersion = onlineVersion;
    hello.UserId = _memberId;
    // A seat keeps the name that it had; the Hello's has only to be one that the relay takes.
    namespace Names = Protocol::Backend::DisplayNames;
    hello.Name = Names::Check(record.Name) == Names::Fault::None ? record.Name : "Returning player";
    hello.SessionTicket = SessionTicket ? SessionTicket(ServerOf(record.Relay)) : std::string();
    // Holds the name really sent, which is the substitute if the recorded one did not pass the
    // check.
    _connectedName = hello.Name;
    Log::Info("Coming back into room {} as actor {}", record.Room, record.Actor);
    if (!_client.ConnectAndRejoin(std::move(hello), {record.Room, record.Actor, record.Secret}))
        return false;
    // Set only once the connection attempt has started; a refused one leaves these flags as they
    // were.
    _keepsRoom = true;
    _resumesSeat = true;
    // The time since the record was last seen, never below zero: 10000 to 13000 ms gives 3
    // seconds, while a wall clock set back to 8000 gives 0 instead of -2.
    _awayBeforeResume = std::chrono::duration_cast<Seconds>(
        std::chrono::milliseconds(std::max<std::int64_t>(0, RejoinRecordFile::WallClock() - record.LastSeen)));
    return true;
}

void CvkRelayNetService::KeepSeat()
{
    // The time is noted even if nothing is saved below, so the next try from `Tick` is again about
    // five seconds away.
    _seatKeptAt = std::chrono::steady_clock::now();
    const std::optional<RelayClient::Rejoin>& seat = _client.LastRoom();
    // Saves only from inside a room whose game has started and has not ended there. Returning
    // early leaves an existing record untouched; only `ForgetSeat` clears it.
    if (!_rejoinFile || !seat || !_client.InRoom() || seat->Room == _gameOverIn ||
        _client.RoomProperty(Protocol::Room::RoomProperties::Started).value_or(0) == 0)
        return;
    // The member id is this object's own, while the name is the one that the room lists for the
    // seat.
    _rejoinFile->Save({.Relay = _client.Address(),
                       .Room = seat->Room,
                       .Actor = seat->Actor,
                       .Secret = seat->Secret,
                       .MemberId = _memberId,
                       .Name = _client.LocalPlayer() ? _client.LocalPlayer()->Name : std::string(),
                       .TimeToLive = Settings::Inst().NetPlayerTTL});
}

void CvkRelayNetService::ForgetSeat()
{
    _resumesSeat = false;
    if (_rejoinFile)
        _rejoinFile->Clear();
}

void CvkRelayNetService::OnGameEnd()
{
    // The room may still be joined and marked as started after the game. Without its name noted
    // here, the next `KeepSeat` would write back the record that is cleared below.
    if (const std::optional<RelayClient::Rejoin>& seat = _client.LastRoom())
        _gameOverIn = seat->Room;
    ForgetSeat();
}

void CvkRelayNetService::Connect(const std::string& userName, const std::string& onlineVersion)
{
    const std::string server = _serverAddress();
    _client.SetAddress(server + "/relay");
    Hello hello;
    hello.AppVersion = onlineVersion;
    hello.UserId = _memberId;
    hello.Name = userName;
    // Without a ticket source the Hello carries an empty ticket, and connecting goes on.
    hello.SessionTicket = SessionTicket ? SessionTicket(server) : std::string();
    _connectedName = userName;
    _client.Connect(std::move(hello));
    Log::Debug("Connecting: {}", static_cast<int>(Status()));
}

void CvkRelayNetService::CancelConnect()
{
    // Unlike `Disconnect`, this keeps the saved seat, so giving up an attempt does not lose the
    // way back.
    _client.Disconnect();
}

void CvkRelayNetService::Disconnect()
{
    ForgetSeat();
    if (_client.CurrentState() != RelayClient::State::Disconnected)
        _client.Disconnect();
}

OnlineStatus CvkRelayNetService::Status() const
{
    // Readiness is asked first, so the states below count only while the client is not ready. What
    // remains, such as `Disconnecting`, shows as offline.
    if (_client.IsConnectedAndReady())
        return OnlineStatus::Online;
    if (_client.CurrentState() == RelayClient::State::Connecting ||
        _client.CurrentState() == RelayClient::State::Joining)
        return OnlineStatus::Connecting;
    return OnlineStatus::Offline;
}

NetMemberType CvkRelayNetService::GetLocalMemberType() const
{
    const auto type = FindProperty(_client.LocalProperties(), Protocol::Room::MemberProperties::Spectator).value_or(0);
    // Only 0 to 2 are member types; a missing value is 0, and one such as 3 or -1 reads as
    // `Player` instead of being cast to a type that does not exist.
    return type < 0 || type > 2 ? NetMemberType::Player : static_cast<NetMemberType>(type);
}

void CvkRelayNetService::LeaveRoom()
{
    _keepsRoom = false;
    _resumesSeat = false;
    // The record goes even if no room is joined, so a seat left by an earlier process is given up
    // too.
    ForgetSeat();
    if (_client.InRoom())
        _client.OpLeaveRoom(true);
}

void CvkRelayNetService::Reconnect()
{
    _client.ReconnectAndRejoin();
}

void CvkRelayNetService::OnSent(const Core::ActionPtr& action)
{
    TellDelegates([&](IConnectionDelegate& listener) { listener.OnSent(action); });
}

Subscription CvkRelayNetService::AddDelegate(IConnectionDelegate& listener)
{
    Log::Debug("NetService Adding {}", ShortTypeName(typeid(listener)));
    return _delegates.Add(listener);
}

void CvkRelayNetService::NetLog(const std::string& text)
{
    Log::Info("{}", text);
    TellDelegates([&](IConnectionDelegate& listener) { listener.NetLog(text, NotificationPriority::Normal); });
}

void CvkRelayNetService::SetLocalMemberType(NetMemberType type)
{
    constexpr std::array names{"Player", "Spectator", "TournamentHost"};
    // The names are in the order of the type's values. `at` throws for a value past the third,
    // before the property is set.
    Log::Debug("Setting Self Spectator: {}", names.at(static_cast<std::size_t>(type)));
    _client.SetLocalProperty(Protocol::Room::MemberProperties::Spectator, static_cast<int>(type));
}

bool CvkRelayNetService::IsSelfSpectator() const
{
    return GetLocalMemberType() != NetMemberType::Player;
}

void CvkRelayNetService::SetSelfReady(bool ready)
{
    Log::Debug("Setting Self Ready: {}", ready ? "True" : "False");
    _client.SetLocalProperty(Protocol::Room::MemberProperties::Ready, ready ? 1 : 0);
}

void CvkRelayNetService::SetCurrentSaveVersion(int saveVersion)
{
    _client.SetLocalProperty(Protocol::Room::MemberProperties::MaxSaveVersion, saveVersion);
}

void CvkRelayNetService::ClearRoom()
{
    _keepsRoom = false;
    _resumesSeat = false;
    // Disposed of before it is released. The relay is not told and the saved record stays; leaving
    // for good is the work of `LeaveRoom`.
    if (_room)
        _room->Dispose();
    _room.reset();
}

void CvkRelayNetService::ReportJoinRefused()
{
    // A request that returned false sent nothing, so no answer will come from the relay; the
    // listeners are told here instead.
    TellDelegates(
        [](IConnectionDelegate& listener) { listener.RoomJoinError(RelayCodes::NoConnection, "No connection"); });
}

void CvkRelayNetService::JoinPublicRoom()
{
    if (!_client.OpJoinRandomRoom(DefaultMaxPlayers()))
        ReportJoinRefused();
}

void CvkRelayNetService::JoinPrivateRoom(const std::string& roomKey)
{
    if (!_client.OpJoinRoom(roomKey))
        ReportJoinRefused();
}

void CvkRelayNetService::CreateAndJoinPrivateRoom()
{
    Create(RoomRequests::NewPrivateRoom(DefaultMaxPlayers()));
}

void CvkRelayNetService::CreateOrJoinPrivateRoom(const std::string& roomKey)
{
    // The caller's key becomes part of the request, unlike in `CreateAndJoinPrivateRoom`, which
    // passes none.
    JoinOrCreate(RoomRequests::PrivateRoom(roomKey, DefaultMaxPlayers()));
}

void CvkRelayNetService::CreateAndJoinPublicRoom(const std::string& roomKey)
{
    Create(RoomRequests::PublicRoom(roomKey, DefaultMaxPlayers()));
}

void CvkRelayNetService::CreateOrJoinPublicRoom(const std::string& roomKey)
{
    JoinOrCreate(RoomRequests::PublicRoom(roomKey, DefaultMaxPlayers()));
}

void CvkRelayNetService::CreateAndJoinSoakRoom(int soakIteration)
{
    Create(RoomRequests::SoakRoom(soakIteration, DefaultMaxPlayers()));
}

void CvkRelayNetService::CreateOrJoinSoakRoom(int soakIteration)
{
    JoinOrCreate(RoomRequests::SoakRoom(soakIteration, DefaultMaxPlayers()));
}

void CvkRelayNetService::Create(const RoomRequest& room)
{
    _client.OpCreateRoom(room.Name, room.Options);
}

void CvkRelayNetService::JoinOrCreate(const RoomRequest& room)
{
    // The private, public and soak variants differ only in the name and options that
    // `RoomRequests` gives them; from here on they take the same way.
    _client.OpJoinOrCreateRoom(room.Name, room.Options);
}
}
