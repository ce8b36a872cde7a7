#pragma once

// The small records from which card data composes every card's rules. One record serves every copy of its card in
// every game, so none of them keeps state.

#include "cards/card_ref.h"
#include "runtime/archive.h"
#include "runtime/task.h"

namespace Crovask::Core
{
class CVKBreadthFirstSearch;
}

namespace Crovask::Core::Cards
{
namespace ResolveEffects
{
/// One rule step of a card.
class ICardResolveEffect : public Record
{
public:
    static const TypeTable& Types();

    /// Ends when the step is done, with every dialog it shows and every decision it waits for.
    virtual Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const = 0;
};

/// Marks a step that only drives the view.
class IUICardResolveEffect : public ICardResolveEffect
{};

/// A step of an encounter that the hunters may be able to get past.
class IClearableEncounterCardEffect
{
public:
    /// How much the targets stand to gain by clearing the encounter; a hint for the computer opponent.
    virtual float HeuristicToClear(const Seats& targets, CardRef cardRef, const GameState& state) const = 0;

protected:
    ~IClearableEncounterCardEffect() = default;
};

/// The test of a branching step.
class ICardResolveEffectConditionParams : public Record
{
public:
    static const TypeTable& Types();

    /// An estimate for the computer opponent that changes nothing and asks nobody. True unless overridden.
    virtual bool CanConditionsBeMet(const Seats& targets, CardRef cardRef, const GameState& state) const;

    /// The actual test, which may ask players.
    virtual Task<bool> ConditionsMet(Seats targets, CardRef cardRef, GameState& state,
                                     GameController& controller) const = 0;
};

using EffectList = std::vector<std::unique_ptr<ICardResolveEffect>>;

/// Resolves the effects strictly one after another; the first failure ends the walk.
Task<> ResolveAll(const EffectList& effects, Seats targets, CardRef cardRef, GameState& state,
                  GameController& controller);

/// The seat that a step for one player acts on; fails when nobody is targeted.
int FirstTarget(const Seats& targets);

/// Every target, or only the first (none of none).
Seats AllOrFirst(Seats targets, bool all);
}

/// Decides whether a group of a card's rule steps may be used now. `context` is the card being tested.
class ICardIsUsableCondition : public Record
{
public:
    static const TypeTable& Types();

    virtual bool ConditionMet(const Player& player, CardRef context, const GameState& state,
                              const GameController& controller) const = 0;
};

using ConditionList = std::vector<std::unique_ptr<ICardIsUsableCondition>>;

/// True for an empty list.
bool AllConditionsMet(const ConditionList& conditions, const Player& player, CardRef context, const GameState& state,
                      const GameController& controller);

class IPowerCardPlayabilityRestriction : public Record
{
public:
    static const TypeTable& Types();

    virtual bool IsPlayable(const Player& morvane, const GameState& state) const = 0;
};

/// Lists the map nodes that an effect may target.
class ILocationFilter : public Record
{
public:
    static const TypeTable& Types();

    virtual std::vector<const CVKNode*> GetFilteredNodes(const CVKNode& startNode,
                                                         const CVKBreadthFirstSearch& pathfinding) const = 0;
};
}
