#pragma once

#include "runtime/event.h"
#include "state/fwd.h"
#include "state/localisation.h"

#include <map>
#include <string>

namespace Crovask::Core
{
class IGameRoom;
}

namespace Crovask::Gameplay
{
class NotificationService;

/// Turns what happens in an online game's room into short notices. It changes nothing in the game.
class RoomNotices
{
public:
    RoomNotices(Core::GameController& controller, Core::IGameRoom& room, const ILocalisationService& texts,
                NotificationService& notifications);

    /// Takes the leader's word that he has skipped an action, if that is next in the room's chat.
    void Update();

private:
    void OnActionSkipped(const Core::IGameAction& action);
    void OnMemberLeft(const std::string& memberId) const;
    /// With the text for a member who holds one seat, and for one who holds more.
    void Tell(const std::string& memberId, const char* oneSeat, const char* seats) const;
    Core::ActionPtr WinningAction() const;
    std::string NameOfSeat(int seat) const;
    std::string GetAuthActionSoftName(const Core::IGameAction* action) const;

    Core::GameController& _controller;
    Core::IGameRoom& _room;
    const ILocalisationService& _texts;
    NotificationService& _notifications;
    /// Taken at the start, since a leaver's seats go to the computer.
    std::map<std::string, std::string> _memberNames;
    std::map<std::string, int> _memberSeats;
    Subscriptions _members;
};
}
