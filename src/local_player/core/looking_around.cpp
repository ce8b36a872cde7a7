/*
 * Passes a player's wish to look at a seat, a character or a hand on to the hot seat, the view or
 * the hand dialog. A press on a seal does more than that: it first ends a wait for a pick on the
 * map, and it may hand over the device.
 */
#include "local_player/core/looking_around.h"

#include "controller/ui_delegate.h"
#include "local_player/core/hot_seat.h"
#include "local_player/core/player_context.h"
#include "local_player/movement/map_picks.h"
#include "local_player/prompts/card_notices.h"

namespace Crovask::Gameplay
{
Task<> LookingAround::OnSealPressed(int playerIdx)
{
    // Under Speedy Telegraph any hunter may act next, so a seal also calls its player to the device.
    const bool passControl = playerIdx != MorvaneSeat && _context.State().IsSpeedyTelegraph() &&
                             _context.Controller().IsLocalHuman(playerIdx) && _context.AwaitsTurnAction();
    _context.Picks().StopWaitingForSelectLocationIfRequired();
    // Tracked, so that `IsBusy` holds until the switch has ended. Both locals are copied into the
    // lambda, since the task may go on after this call has returned.
    return _context.Track([=, this] { return _context.Seat().SwitchToPlayer(playerIdx, passControl); });
}

Task<> LookingAround::RunViewCharacterDialog(Player& player)
{
    return _view.RunViewCharacterDialog(player);
}

Task<> LookingAround::RunViewHandDialog(int playerIdx, const ICard* centreCard)
{
    return ViewHand(_context, playerIdx, centreCard);
}

PlayerList LookingAround::GetNextPlayers() const
{
    return _context.Seat().GetNextPlayers();
}

bool LookingAround::HolderMaySeeHand(int playerIdx) const
{
    return _context.Seat().CanPlayerSeeCurrentViewedPlayerHand(playerIdx);
}
}
