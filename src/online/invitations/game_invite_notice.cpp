/*
 * Keeps a list of friends' invitations, oldest first, and shows the last of them on the menus.
 * Update runs each frame: it ages the offers, drops the stale ones and starts Ask when the timer
 * or an arrival on a screen calls for it. Ask waits for the server's answer and merges it into the
 * list. Each change to the list is followed by ShowFront, so the buttons can act on the back of
 * the list as the offer that the player sees.
 */
#include "online/invitations/game_invite_notice.h"

#include "app/social/game_invite_service.h"
#include "engine/text.h"
#include "online/core/relay_net_service.h"
#include "online/core/relay_room.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::Online
{
void GameInviteNotice::OnEnabled()
{
    _sinceAsked = 0;
    // Makes the first Update on a screen count as an arrival, which asks at once although the
    // timer has just been reset.
    _wasOnAScreen = false;
    ShowFront();
}

bool GameInviteNotice::OnAScreen() const
{
    return std::ranges::any_of(
        _screens, [](const FrontEnd::Dialog* screen) { return screen->IsEnabled() && !screen->IsTransitioning(); });
}

std::string GameInviteNotice::CurrentRoomKey() const
{
    // An empty key stands for no room, and Update then drops offers by age alone.
    const auto* online = Engine::Services::Current().Find<CvkRelayNetService>();
    return online && online->Room() ? online->Room()->CurrentState().InviteKey : std::string();
}

void GameInviteNotice::Update(double deltaTime)
{
    for (Offer& offer : _offers)
        offer.Age += deltaTime;
    const std::string room = CurrentRoomKey();
    const auto gone = std::ranges::remove_if(_offers, [&](const Offer& offer) {
        return offer.Age > OfferLifetime || (!room.empty() && offer.Invitation.RoomKey == room);
    });
    _offers.erase(gone.begin(), gone.end());

    const bool onAScreen = OnAScreen();
    // When no screen is in front the exchange is skipped, so the next line has to record that;
    // otherwise the next arrival would go unnoticed.
    const bool arrived = onAScreen && !std::exchange(_wasOnAScreen, onAScreen);
    _wasOnAScreen = onAScreen;
    _sinceAsked += deltaTime;
    if (_friends && _friends->DeliversInvitations() && !_asking && (arrived || _sinceAsked >= AskEvery))
    {
        // Set before the task starts, so that later frames do not start a second ask while this
        // one waits.
        _asking = true;
        _sinceAsked = 0;
        Run([this] { return Ask(); });
    }
    ShowFront();
}

Task<> GameInviteNotice::Ask()
{
    ++_asks;
    const std::vector<App::GameInvitation> received = co_await _friends->ReceiveInvites();
    _asking = false;
    for (const App::GameInvitation& invitation : received)
    {
        // A friend who invites again has changed his mind about the room: his newer invitation stands alone.
        std::erase_if(_offers, [&](const Offer& offer) { return offer.Invitation.InviterId == invitation.InviterId; });
        _offers.push_back({invitation});
        Log::Info("{} invites the player to room {}", invitation.InviterName, invitation.RoomKey);
    }
    while (_offers.size() > MaxOffers)
        _offers.pop_front();
    ShowFront();
}

void GameInviteNotice::ShowFront()
{
    // The newest first; while an accepted invitation is followed, nothing else is offered.
    const bool offering = !_offers.empty() && OnAScreen() && !(_invites && _invites->InviteAvailable());
    _shown = offering;
    if (!offering)
        return;
    const App::GameInvitation& newest = _offers.back().Invitation;
    _line = Engine::ToQString(_localisation->GetText("invite_received", {{"{name}", newest.InviterName}}));
    _roomLine = Engine::ToQString(_localisation->GetText("invite_received_room", {{"{key}", newest.RoomKey}}));
}

void GameInviteNotice::OnJoinPressed()
{
    if (!_shown || _offers.empty() || !_invites)
        return;
    // A copy, since clearing the list would leave a reference dangling.
    const App::GameInvitation chosen = _offers.back().Invitation;
    // Off to one room: the others would only call him away from it.
    _offers.clear();
    Log::Info("The player follows {}'s invitation to room {}", chosen.InviterName, chosen.RoomKey);
    _invites->AddInvite(chosen.RoomKey);
    ShowFront();
}

void GameInviteNotice::OnNotNowPressed()
{
    if (!_shown || _offers.empty())
        return;
    _offers.pop_back();
    ShowFront();
}
}
