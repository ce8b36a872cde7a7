#pragma once

#include "runtime/task.h"

namespace Crovask::Gameplay
{
class HotSeat;

/// A shared device in the hands of a seat that has to answer out of turn. Between seats of one person it goes
/// unnoticed.
class DeviceLoan
{
public:
    /// The screen stays on the viewed seat.
    static Task<DeviceLoan> To(HotSeat& device, int borrower);
    /// The screen turns to the borrower too, unless the lender was looking at another seat than his own.
    static Task<DeviceLoan> WithViewTo(HotSeat& device, int borrower);

    /// Back to whoever held the device before.
    Task<> Return() const;
    /// On to the seat on screen, whose turn was interrupted; as `Return` when nobody here plays that seat.
    Task<> ReturnToViewedSeat() const;

private:
    DeviceLoan(HotSeat& device, bool movesView);

    static Task<DeviceLoan> Lend(DeviceLoan loan, int borrower);
    Task<> HandTo(int seat) const;

    HotSeat* _device;
    int _lender;
    bool _movesView;
};
}
