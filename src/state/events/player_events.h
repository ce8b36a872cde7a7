#pragma once

#include "runtime/event.h"
#include "runtime/task.h"
#include "state/fwd.h"
#include "state/map/board_point.h"
#include "state/map/connection_type.h"

namespace Crovask::Core
{
/// What happens to any of the five players.
struct PlayerEvents
{
    static inline TaskEvent<Player&> PlayerRevealed;
    static inline TaskEvent<Player&> PlayerHidden;
    static inline Event<Player&> HealthChanged;
    static inline Event<Player&> PlayerDeath;
    /// The attacker and the damage.
    static inline Event<Player&, int> PlayerDamageDealt;
    static inline Event<Player&, int> SelfDamageDealt;
    static inline Event<const PlayerList&> PlayersEnteredCombat;
    /// Asks the camera to bring the player into view.
    static inline Event<Player&> Refocus;
    /// The player, whether to enable the action buttons, and whether to run the automatic prompts.
    static inline Event<Player&, bool, bool> PlayerSelected;
    static inline Event<Player&> PlayerSelectedSimple;
    static inline Event<Player&, ConnectionType> PlayerMovementBegan;
    static inline Event<Player&, BoardPoint> PlayerMoved;
    static inline Event<Player&> PlayerMovementEnded;
    /// In steps.
    static inline Event<Player&, int> PlayerMovementConfirmed;
    /// In kilometres.
    static inline Event<Player&, float> PlayerDistanceTravelled;
    /// Whether a local human is on the winning side, and whether that side is the hunters'.
    static inline Event<bool, bool, const PlayerList&, const GameConfig&> PlayerGameEndOutcome;

    static Task<> OnPlayerRevealed(Player& player) { return PlayerRevealed.Raise(player); }
    static Task<> OnPlayerHidden(Player& player) { return PlayerHidden.Raise(player); }
    static void OnHealthChanged(Player& player) { HealthChanged.Raise(player); }
    static void OnPlayerDeath(Player& player) { PlayerDeath.Raise(player); }
    static void OnPlayerDamageDealt(Player& attacker, int damage) { PlayerDamageDealt.Raise(attacker, damage); }
    /// Also announces a kill when Morvane's blow has left the recipient without health.
    static void OnPlayerDamageDealt(Player& attacker, Player& recipient, int damage);
    static void OnSelfDamageDealt(Player& player, int damage) { SelfDamageDealt.Raise(player, damage); }
    static void OnPlayersEnteredCombat(const PlayerList& players) { PlayersEnteredCombat.Raise(players); }
    static void RefocusPlayer(Player& player) { Refocus.Raise(player); }
    /// Raises PlayerSelected, then PlayerSelectedSimple.
    static void OnPlayerSelected(Player& player, bool enableActionButtons, bool triggerAutoActions);
    static void OnPlayerMovementBegan(Player& player, ConnectionType type) { PlayerMovementBegan.Raise(player, type); }
    static void OnPlayerMoved(Player& player, BoardPoint position) { PlayerMoved.Raise(player, position); }
    static void OnPlayerMovementEnded(Player& player) { PlayerMovementEnded.Raise(player); }
    static void OnPlayerMoveConfirmed(Player& player, int moves) { PlayerMovementConfirmed.Raise(player, moves); }
    static void OnPlayerDistanceTravelled(Player& player, float km) { PlayerDistanceTravelled.Raise(player, km); }

    static void OnGameEndOutcome(bool playerVictory, bool hunterVictory, const PlayerList& players,
                                 const GameConfig& config)
    {
        PlayerGameEndOutcome.Raise(playerVictory, hunterVictory, players, config);
    }
};
}
