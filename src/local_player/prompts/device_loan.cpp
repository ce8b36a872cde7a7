/*
 * Lends the device to a seat and remembers who held it, so that it can be handed back. A loan
 * notes the lender before the device moves, and whether the screen moves too is settled then and
 * holds for the way back. Dropping a loan returns nothing: the caller has to await one of the
 * return methods.
 */
#include "local_player/prompts/device_loan.h"

#include "local_player/core/hot_seat.h"

namespace Crovask::Gameplay
{
DeviceLoan::DeviceLoan(HotSeat& device, bool movesView)
    : _device(&device), _lender(device.PassedToPlayerIdx()), _movesView(movesView)
{}

Task<DeviceLoan> DeviceLoan::To(HotSeat& device, int borrower)
{
    return Lend({device, false}, borrower);
}

Task<DeviceLoan> DeviceLoan::WithViewTo(HotSeat& device, int borrower)
{
    return Lend({device, device.PlayerIdx() == device.PassedToPlayerIdx()}, borrower);
}

Task<> DeviceLoan::Return() const
{
    return _lender == NoSeat ? Task<>::Completed() : HandTo(_lender);
}

Task<> DeviceLoan::ReturnToViewedSeat() const
{
    return _device->IsViewingLocalHuman() ? HandTo(_device->PlayerIdx()) : Return();
}

Task<DeviceLoan> DeviceLoan::Lend(DeviceLoan loan, int borrower)
{
    co_await loan.HandTo(borrower);
    co_return loan;
}

Task<> DeviceLoan::HandTo(int seat) const
{
    return _movesView ? _device->SwitchToPlayer(seat, /*passControl*/ true)
                      : _device->PassControlToPlayer(_device->PassedToPlayerIdx(), seat);
}
}
