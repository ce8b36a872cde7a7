#pragma once

#include "runtime/log.h"

#include <optional>
#include <string>

namespace Crovask::App
{
/// Holds the newest invitation, the key of a room, until the front end claims it.
class GameInviteService
{
public:
    void AddInvite(std::string gameId)
    {
        if (_currentInvite)
            Log::Info("Pending game invite unclaimed: {} replacing with new invite: {}", *_currentInvite, gameId);
        _currentInvite = std::move(gameId);
    }

    bool InviteAvailable() const { return _currentInvite.has_value(); }
    const std::optional<std::string>& PeekInvite() const { return _currentInvite; }
    std::optional<std::string> ClaimInvite() { return std::exchange(_currentInvite, std::nullopt); }

private:
    std::optional<std::string> _currentInvite;
};
}
