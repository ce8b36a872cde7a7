/*
 * Keeps the hunters' shared list in the combat state and the list on each player, and mirrors
 * their changes in the view. Adding wraps an effect with its source card and player in a shared
 * instance and appends it, so a list runs from oldest to newest. Removing awaits the instance's
 * own removal while it is still listed, then erases it, then turns to the view.
 */
#include "controller/combat/status_effects.h"

#include "cards/in_play/combat_status_effect.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core
{
namespace
{
// Effects are matched by address, not by content. The first match is the oldest, and null means
// there is none.
StatusEffectPtr FirstInstanceOf(const CombatStatusEffect& effect, const std::vector<StatusEffectPtr>& instances)
{
    const auto found = std::ranges::find(instances, &effect, &CombatStatusEffectInstance::StatusEffect);
    return found == instances.end() ? nullptr : *found;
}

StatusEffectPtr MakeInstance(const CombatStatusEffect& effect, CardRef sourceCard, Player& sourcePlayer,
                             const GameState& state)
{
    return std::make_shared<CombatStatusEffectInstance>(sourceCard, sourcePlayer, effect,
                                                        sourceCard.WithoutLocation().GetCard(state));
}
}

Task<> AddHunterGlobalStatusEffect(const CombatStatusEffect& effect, CardRef sourceCard, Player& sourcePlayer,
                                   GameState& state, GameController& controller)
{
    CombatState& combat = state.CombatState;
    // Added twice, an effect that does not stack leaves one entry, the newer; one that stacks
    // leaves two.
    if (const StatusEffectPtr held = FirstInstanceOf(effect, combat.HunterGlobalStatusEffects); held && !effect.Stacks)
        co_await RemoveHunterGlobalStatusEffect(held, state, controller);
    const StatusEffectPtr instance = MakeInstance(effect, sourceCard, sourcePlayer, state);
    combat.HunterGlobalStatusEffects.push_back(instance);
    if (combat.InCombat)
        co_await controller.UIDelegate().AddGlobalHunterStatusEffect(instance);
}

// The pointer is taken by value because the view still needs the instance after the list has
// dropped its own reference.
Task<> RemoveHunterGlobalStatusEffect(StatusEffectPtr instance, GameState& state, GameController& controller)
{
    co_await instance->RemoveStatusEffect(state, controller);
    RemoveFirst(state.CombatState.HunterGlobalStatusEffects, instance);
    co_await controller.UIDelegate().RemoveGlobalHunterStatusEffect(instance);
}

Task<> RemoveAllHunterGlobalStatusEffects(GameState& state, GameController& controller)
{
    // Loops over a copy, since each removal erases from the real list and would invalidate its
    // iterators.
    for (const StatusEffectPtr& instance : std::vector(state.CombatState.HunterGlobalStatusEffects))
        co_await RemoveHunterGlobalStatusEffect(instance, state, controller);
}

Task<> AddCharacterStatusEffect(const CombatStatusEffect& effect, CardRef sourceCard, Player& sourcePlayer,
                                Player& target, GameState& state, GameController& controller)
{
    if (!state.CombatState.Involves(target))
        co_return;
    if (!effect.Stacks)
        co_await RemoveCharacterStatusEffect(effect, target, state, controller);
    const StatusEffectPtr instance = MakeInstance(effect, sourceCard, sourcePlayer, state);
    target.CombatStatusEffects.push_back(instance);
    if (state.CombatState.InCombat)
        co_await controller.UIDelegate().AddCharacterStatusEffect(instance, target);
}

Task<> RemoveCharacterStatusEffect(const CombatStatusEffect& effect, Player& target, GameState& state,
                                   GameController& controller)
{
    // Without a matching instance this passes null, which the other overload finds in no list and
    // ignores.
    return RemoveCharacterStatusEffect(FirstInstanceOf(effect, target.CombatStatusEffects), target, state, controller);
}

Task<> RemoveCharacterStatusEffect(StatusEffectPtr instance, Player& target, GameState& state,
                                   GameController& controller)
{
    // The membership test also keeps removal effects from running twice.
    // `RemoveAllCharacterStatusEffects` relies on it: its copy may still name an instance that an
    // earlier removal has already taken out.
    if (!state.CombatState.Involves(target) || !Contains(target.CombatStatusEffects, instance))
        co_return;
    co_await instance->RemoveStatusEffect(state, controller);
    RemoveFirst(target.CombatStatusEffects, instance);
    if (state.CombatState.InCombat)
        co_await controller.UIDelegate().RemoveCharacterStatusEffect(instance, target);
}

Task<> RemoveAllCharacterStatusEffects(Player& target, GameState& state, GameController& controller)
{
    for (const StatusEffectPtr& instance : std::vector(target.CombatStatusEffects))
        co_await RemoveCharacterStatusEffect(instance, target, state, controller);
}
}
