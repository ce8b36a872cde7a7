/*
 * Holds the player announcements that raise more than one event.
 */
#include "state/events/player_events.h"

#include "state/events/morvane_events.h"
#include "state/players/player.h"

namespace Crovask::Core
{
void PlayerEvents::OnPlayerDamageDealt(Player& attacker, Player& recipient, int damage)
{
    // Health must already be reduced when this is called, since the kill test reads what is left:
    // 0 or less counts.
    PlayerDamageDealt.Raise(attacker, damage);
    if (recipient.Health() <= 0 && attacker.IsMorvane())
        MorvaneEvents::OnMorvaneKilledPlayer(attacker, recipient);
}

void PlayerEvents::OnPlayerSelected(Player& player, bool enableActionButtons, bool triggerAutoActions)
{
    PlayerSelected.Raise(player, enableActionButtons, triggerAutoActions);
    PlayerSelectedSimple.Raise(player);
}
}
