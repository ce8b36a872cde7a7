// The branching rule step, and the conditions for it that only look at the game.

#include "cards/card_rules.h"
#include "cards/shared_rule_types.h"
#include "controller/game_controller.h"
#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using std::ranges::any_of;

// Resolves one of two effect lists and leaves the other alone. Either list may be empty, and then
// that branch does nothing.
struct CardResolveEffectCondition final : ICardResolveEffect, IClearableEncounterCardEffect
{
    std::unique_ptr<ICardResolveEffectConditionParams> ConditionParams;
    EffectList TrueEffects;
    EffectList FalseEffects;

    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const override
    {
        // The condition gets a copy of the targets because the chosen list still needs them. It is
        // tested once and the answer kept, since the test may ask players and change the game.
        const bool met = co_await ConditionParams->ConditionsMet(targets, cardRef, state, controller);
        co_await ResolveAll(met ? TrueEffects : FalseEffects, std::move(targets), cardRef, state, controller);
    }

    float HeuristicToClear(const Seats& targets, CardRef cardRef, const GameState& state) const override
    {
        // Uses the estimate and not the real test, so the computer opponent can weigh the card
        // without any dialog. A condition that does not override the estimate gives 1.
        return ConditionParams->CanConditionsBeMet(targets, cardRef, state) ? 1 : 0;
    }

    void Describe(Archive& archive) override
    {
        archive.Member("ConditionParams", ConditionParams);
        archive.Member("TrueEffects", TrueEffects);
        archive.Member("FalseEffects", FalseEffects);
        // `Resolve` and `HeuristicToClear` both use the condition without a null test, so a record
        // without one must not get past loading. The lists need no such check.
        if (!ConditionParams)
            archive.Refuse("the member \"ConditionParams\" is missing");
    }
};

struct AnyTargetsNotDefeatedConditionParam final : ICardResolveEffectConditionParams
{
    Task<bool> ConditionsMet(Seats targets, CardRef, GameState& state, GameController&) const override
    {
        // One target still standing is enough; with no targets the answer is false.
        co_return any_of(targets, [&](int seat) { return !state.PlayerAt(seat).IsDefeated(); });
    }
};

/// Lets a card keep its old rule steps in games saved before the rule changed.
struct RunDeprecatedEffectsConditionParams final : ICardResolveEffectConditionParams
{
    int SaveVersionCutoff = 0;

    Task<bool> ConditionsMet(Seats, CardRef, GameState&, GameController& controller) const override
    {
        // The cutoff itself belongs to the new rule: with a cutoff of 40, a game of version 39
        // gives true and one of version 40 false.
        co_return controller.SaveVersion() < SaveVersionCutoff;
    }

    void Describe(Archive& archive) override { archive.Member("SaveVersionCutoff", SaveVersionCutoff); }
};

struct SpecificPhaseConditionParam final : ICardResolveEffectConditionParams
{
    TimePhase Phase = TimePhase::Dawn;

    Task<bool> ConditionsMet(Seats, CardRef, GameState& state, GameController&) const override
    {
        co_return state.Turn.Phase == Phase;
    }

    void Describe(Archive& archive) override { archive.Member("Phase", Phase); }
};

// Decided by whether a hunter stands at Morvane's present location, not by whether his location
// card lies face up.
struct MorvaneNotRevealedConditionParams final : ICardResolveEffectConditionParams
{
    Task<bool> ConditionsMet(Seats, CardRef, GameState& state, GameController&) const override
    {
        co_return !state.AreAnyHuntersAtLocation(state.MorvanePlayer().RequireLocation().MetaData);
    }
};

struct MorvaneChoseAHunterToResolveEffectAgainstConditionParam final : ICardResolveEffectConditionParams
{
    Task<bool> ConditionsMet(Seats, CardRef, GameState& state, GameController&) const override
    {
        // Entries equal to `NoSeat` stand for nobody, so a list that holds only those gives false,
        // as an empty list does.
        co_return any_of(state.EncounterState.ResolvedEffectAgainstHunters, [](int seat) { return seat != NoSeat; });
    }
};

/// Some weakened hunter can be made to take a step onto land.
struct VampiricInfluenceConditionParam final : ICardResolveEffectConditionParams
{
    Task<bool> ConditionsMet(Seats, CardRef, GameState& state, GameController&) const override
    {
        co_return any_of(state.Hunters(), [&](const Player& hunter) {
            // The plain tests of the hunter come first, so the map is searched, and its blockers
            // are set anew, only for hunters who pass them.
            return hunter.IsWeakened() && !hunter.IsDefeated() && !hunter.InHospital && CanStepOntoLand(hunter, state);
        });
    }

    // Although `state` is const, this changes the point of view of the shared blocking manager and
    // leaves it on this hunter. Any later search for another player has to set it again.
    static bool CanStepOntoLand(const Player& hunter, const GameState& state)
    {
        // Whoever asked the map last differs from machine to machine, so the point of view is set here.
        state.BlockingManager.ApplyBlockersForPlayer(hunter);
        const auto reachesLandBy = [&](ConnectionType type) {
            // The limit of 1 keeps the search to a single step, and the land test drops sea zones
            // among the goals. From a sea zone, a neighbouring port found by `Sea` therefore
            // counts, but the next sea zone does not.
            return any_of(state.Pathfinding.GetTraversableGoalNodes(hunter.Location, 1, type), &CVKNode::IsLand);
        };
        return reachesLandBy(ConnectionType::Road) || reachesLandBy(ConnectionType::Sea);
    }
};
}

void AddBranchingEffect(TypeTable& table)
{
    // Rule steps and their conditions are kept in separate tables, hence a function of its own for
    // this one type.
    table.AddByClassName<CardResolveEffectCondition>();
}

void AddStateConditions(TypeTable& table)
{
    table.AddByClassName<AnyTargetsNotDefeatedConditionParam, RunDeprecatedEffectsConditionParams,
                         SpecificPhaseConditionParam, MorvaneNotRevealedConditionParams,
                         MorvaneChoseAHunterToResolveEffectAgainstConditionParam, VampiricInfluenceConditionParam>();
}
}
