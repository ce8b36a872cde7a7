/*
 * Builds the tables of record types from which card data picks its rule steps and their
 * conditions, and holds the helpers that those records share. The types themselves are added by
 * the `Add...` functions, so their structs can stay private to the files that define them.
 * `ResolveAll` is the path of control: it hands each effect the targets, the card and the game,
 * and waits for it before it starts the next.
 */
#include "cards/card_rules.h"

#include "cards/shared_rule_types.h"
#include "effects/effect_types.h"
#include "runtime/error.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
namespace ResolveEffects
{
const TypeTable& ICardResolveEffect::Types()
{
    // Filled on the first call and shared from then on: a function-local static is set up once,
    // even when several threads ask for it.
    static const TypeTable types = [] {
        TypeTable table;
        AddSimpleEffects(table);
        AddChoiceEffects(table);
        AddHunterCardChoiceEffects(table);
        AddEncounterHandEffects(table);
        AddPlaceTokenEffect(table);
        AddBranchingEffect(table);
        AddCardEffects(table);
        return table;
    }();
    return types;
}

const TypeTable& ICardResolveEffectConditionParams::Types()
{
    static const TypeTable types = [] {
        TypeTable table;
        AddStateConditions(table);
        AddDecisionConditions(table);
        AddCardEffectConditions(table);
        return table;
    }();
    return types;
}

bool ICardResolveEffectConditionParams::CanConditionsBeMet(const Seats&, CardRef, const GameState&) const
{
    return true;
}

Task<> ResolveAll(const EffectList& effects, Seats targets, CardRef cardRef, GameState& state,
                  GameController& controller)
{
    // `effects.back()` below needs at least one effect.
    if (effects.empty())
        co_return;
    // The last effect is given the targets themselves: most lists hold one, and each copy is an allocation.
    for (std::size_t i = 0; i + 1 < effects.size(); ++i)
        co_await effects[i]->Resolve(targets, cardRef, state, controller);
    co_await effects.back()->Resolve(std::move(targets), cardRef, state, controller);
}

int FirstTarget(const Seats& targets)
{
    Require(!targets.empty(), "The effect needs a targeted player");
    return targets.front();
}

Seats AllOrFirst(Seats targets, bool all)
{
    // The size test keeps `resize(1)` from adding a made-up seat to an empty list; {2, 3} becomes
    // {2}.
    if (!all && targets.size() > 1)
        targets.resize(1);
    return targets;
}
}

bool AllConditionsMet(const ConditionList& conditions, const Player& player, CardRef context, const GameState& state,
                      const GameController& controller)
{
    return std::ranges::all_of(
        conditions, [&](const auto& condition) { return condition->ConditionMet(player, context, state, controller); });
}
}
