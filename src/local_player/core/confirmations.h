#pragma once

#include "runtime/task.h"
#include "state/localisation.h"

#include <string>

namespace Crovask::Gameplay
{
class PlayerContext;

/// The questions that a player can switch off. "Confirm" and the name is the key of each one's preference.
enum class Confirmable
{
    StartingLocation,
    CharacterMovement,
    Pass,
    ReserveTicket,
    Rest,
    Search,
    Supply,
    Trade,
};

/// "Are you sure?", ahead of every turn action.
class Confirmations
{
public:
    explicit Confirmations(PlayerContext& context) : _context(context) {}

    /// True when the action may go ahead; at once if the question is switched off.
    Task<bool> PlayerConfirmedAction(Confirmable action, std::string messageKey, LocaleParams titleParams);

    bool ShouldConfirm(Confirmable action) const;
    bool WaitingOnActionConfirm() const { return _waitingOnActionConfirm; }

private:
    void SetWaiting(bool waiting);

    PlayerContext& _context;
    bool _waitingOnActionConfirm = false;
};
}
