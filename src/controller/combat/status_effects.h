#pragma once

#include "cards/card_ref.h"
#include "runtime/task.h"
#include "state/fwd.h"

// Status effects last for one combat, on one combatant or on all hunters. Adding one that does not stack first removes
// the instance that is there. Removing one runs its removal effects. Nothing happens to a player outside the combat.

namespace Crovask::Core
{
Task<> AddHunterGlobalStatusEffect(const CombatStatusEffect& effect, CardRef sourceCard, Player& sourcePlayer,
                                   GameState& state, GameController& controller);
Task<> RemoveHunterGlobalStatusEffect(StatusEffectPtr instance, GameState& state, GameController& controller);
Task<> RemoveAllHunterGlobalStatusEffects(GameState& state, GameController& controller);

Task<> AddCharacterStatusEffect(const CombatStatusEffect& effect, CardRef sourceCard, Player& sourcePlayer,
                                Player& target, GameState& state, GameController& controller);
/// Removes the target's oldest instance of the effect, if he has one.
Task<> RemoveCharacterStatusEffect(const CombatStatusEffect& effect, Player& target, GameState& state,
                                   GameController& controller);
Task<> RemoveCharacterStatusEffect(StatusEffectPtr instance, Player& target, GameState& state,
                                   GameController& controller);
Task<> RemoveAllCharacterStatusEffects(Player& target, GameState& state, GameController& controller);
}
