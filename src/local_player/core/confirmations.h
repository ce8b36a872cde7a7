#pragma once

#include "runtime/task.h"
#include "state/localisation.h"

#include <string>

namespace Crovask::Gameplay
{
class PlayerContext;

/// The preferences that switch the questions off, shared with the settings screens. Each defaults to the first.
struct ConfirmationKeys
{
    static constexpr const char* CONFIRM_ACTION_PREF_KEY = "ConfirmActions";
    static constexpr const char* CONFIRM_STARTING_LOCATION_PREF_KEY = "ConfirmStartingLocation";
    static constexpr const char* CONFIRM_CHARACTER_MOVEMENT_PREF_KEY = "ConfirmCharacterMovement";
    static constexpr const char* CONFIRM_PASS_PREF_KEY = "ConfirmPass";
    static constexpr const char* CONFIRM_RESERVE_TICKET_PREF_KEY = "ConfirmReserveTicket";
    static constexpr const char* CONFIRM_REST_PREF_KEY = "ConfirmRest";
    static constexpr const char* CONFIRM_SEARCH_PREF_KEY = "ConfirmSearch";
    static constexpr const char* CONFIRM_SUPPLY_PREF_KEY = "ConfirmSupply";
    static constexpr const char* CONFIRM_TRADE_PREF_KEY = "ConfirmTrade";
};

/// The questions that a player can switch off.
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

    /// True when the action may go ahead; at once if the question is switched off. Once the room is lost for good,
    /// false at once.
    Task<bool> PlayerConfirmedAction(Confirmable action, std::string messageKey, LocaleParams titleParams);

    /// Answers an open question no, as if it had been pressed.
    void Withdraw();

    bool ShouldConfirm(Confirmable action) const;
    bool WaitingOnActionConfirm() const { return _waitingOnActionConfirm; }

private:
    void SetWaiting(bool waiting);

    PlayerContext& _context;
    bool _waitingOnActionConfirm = false;
};
}
