#include "online/entry/seat_return.h"

#include "controller/log/persistent_game_state.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "front_end/screens/setup/player_config_adjuster.h"
#include "online/core/relay_net_service.h"
#include "online/room_setup/room_seats.h"
#include "protocol/relay/relay_codes.h"
#include "runtime/log.h"

namespace Crovask::Online
{
SeatReturn::SeatReturn(CvkRelayNetService& online, FrontEnd::GameConfigManagementService& handOver,
                       const ILocalisationService& texts)
    : _online(online), _handOver(handOver), _texts(texts)
{
    _hearing = _online.AddDelegate(*this);
}

SeatReturn::~SeatReturn()
{
    _retries.reset();
}

bool SeatReturn::IsOffered() const
{
    return _online.KeptSeat().has_value();
}

bool SeatReturn::Return()
{
    const std::optional<RejoinRecord> seat = _online.KeptSeat();
    if (_returning || !seat)
        return false;
    // A connection still open at the title, as the lobby leaves one, is not the seat's: it is closed first, without
    // letting go of the seat, and the way back begins once it has.
    if (_online.Client().CurrentState() != RelayClient::State::Disconnected)
    {
        _online.CancelConnect();
        _returning = true;
        _resumesOnceClosed = true;
        return true;
    }
    return Resume(*seat);
}

bool SeatReturn::Resume(const RejoinRecord& seat)
{
    _online.ClearRoom();
    _online.SetCurrentSaveVersion(Core::PersistentGameState::CurrentSaveVersion);
    if (!_online.ResumeSeat(seat, _online.OnlineVersion()))
        return false;
    _returning = true;
    _retries = std::make_unique<Retries>(
        _online, CvkConnectionStatusMonitor::Hooks{.Text = [](const std::string& key) { return key; },
                                                   .RealTime = [this] { return Clock(); },
                                                   .Exit = [] {}});
    _retries->Watch.Enable();
    _lastTick.reset();
    return true;
}

void SeatReturn::Tick()
{
    if (_resumesOnceClosed && _online.Client().CurrentState() == RelayClient::State::Disconnected)
    {
        _resumesOnceClosed = false;
        _returning = false;
        // The seat may have run out meanwhile.
        const std::optional<RejoinRecord> seat = _online.KeptSeat();
        if (!seat || !Resume(*seat))
            Fail(seat ? Protocol::Relay::RelayCodes::NoConnection : Protocol::Relay::RelayCodes::ReconnectTooLate);
    }
    if (!_retries)
        return;
    const double now = Clock();
    _retries->Notices.Update(now - _lastTick.value_or(now));
    _lastTick = now;
    _retries->Watch.Update();
    // Too late: the room no longer keeps the seat, or the server never came back in time.
    if (_returning && _retries->Watch.HasGivenUp())
    {
        _online.Disconnect();
        Fail(Protocol::Relay::RelayCodes::ReconnectTooLate);
    }
    // Once the way back has ended, either way, the game's own watch takes over.
    if (!_returning)
        _retries.reset();
}

void SeatReturn::RoomJoinError(int error, const std::string& result)
{
    if (!_returning)
        return;
    Log::Warning("The seat could not be taken back: {} {}", error, result);
    _online.Disconnect();
    Fail(error);
}

void SeatReturn::RoomJoined(CvkRelayRoom& room)
{
    // The room gives the game back from its keeping: the rules, the seats, the start, then every action.
    if (_returning)
        _hearingRoom = room.AddDelegate(*this);
}

void SeatReturn::OnGameStarted(const GameStartEvent& start)
{
    CvkRelayRoom* room = _online.Room();
    if (!_returning || !room)
        return;
    _returning = false;
    Log::Info("Back in room {}", room->CurrentState().Name);
    _handOver.CurrentSlot.clear();
    _handOver.PushConfig(
        room->StartedGame(start, room->CurrentState().Name, InitialRoomGame(FrontEnd::ComputerNames(_texts))));
    FrontEnd::GameLauncher::LoadGameScene();
}

void SeatReturn::Fail(int code)
{
    _returning = false;
    Failed.Raise(code);
}
}
