/*
 * Supplies the concrete terms of a combat card heuristic and the table that maps a type name to
 * each. A call enters through the base class, which settles the player; the shared picker then
 * asks the term for its weights, evaluates them for that player and returns the mean. A term
 * therefore only chooses among weights and does no averaging of its own. Lookups of cards and
 * effects compare addresses, so the game must use the same data objects that the tables point to.
 */
#include "ai/framework/ai_data.h"
#include "ai/framework/required_member.h"
#include "ai/heuristics/card_heuristic.h"
#include "cards/conditions/usable_conditions.h"
#include "cards/in_play/combat_status_effect.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
/// A term that picks weights by what it sees in the combat, and is worth their mean.
class WeightPicker : public CardHeuristicValue
{
protected:
    using CardHeuristicValue::CardHeuristicValue;

    /// Null stands for a weight of 0.
    using Picks = std::vector<const AIData*>;

    // The picks are borrowed from the term, which owns the weights, so they last no longer than it
    // does.
    virtual Picks Pick(const Player& player, const GameState& state) const = 0;

private:
    float EvaluateFor(const Player& player, const GameState& state, const GameController& controller) const final
    {
        const Picks picks = Pick(player, state);
        if (picks.empty())
            return 0;
        // A null pick adds nothing but still counts in the divisor: 0.9 and two nulls give 0.3.
        return Average(picks,
                       [&](const AIData* weight) { return weight ? weight->Evaluate(player, state, controller) : 0; });
    }
};

template <class Key>
using WeightTable = std::vector<std::pair<Key, Weight>>;

/// Null when the table has no entry.
template <class Key>
const AIData* WeightFor(const WeightTable<Key>& table, std::type_identity_t<Key> key)
{
    // The key parameter takes no part in deduction, so an argument need only convert to the
    // table's key type. With duplicate keys the first entry wins.
    const auto entry = std::ranges::find(table, key, &WeightTable<Key>::value_type::first);
    return entry == table.end() ? nullptr : entry->second.get();
}

class ConstantAIDataCardHeuristicValue final : public WeightPicker
{
    Picks Pick(const Player&, const GameState&) const override { return {_aiData.get()}; }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        DescribeRequired(archive, "AIData", _aiData);
    }

    Weight _aiData;
};

// The pick is fixed; the variation comes from the curve, which the base evaluates for the player
// that the data names.
class PlayerHealthCombatCardsHeuristicValue final : public WeightPicker
{
    Picks Pick(const Player&, const GameState&) const override { return {_healthDataCurve.get()}; }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        DescribeRequired(archive, "HealthDataCurve", _healthDataCurve);
    }

    std::unique_ptr<HealthDataCurve> _healthDataCurve;
};

// The choice between the two weights does not depend on the player; he matters only when the
// chosen weight is evaluated.
class MorvaneCanUseEscapeHeuristicValue final : public WeightPicker
{
    Picks Pick(const Player&, const GameState& state) const override
    {
        // Both must hold: an enraged vampire counts as unable to escape however long the fight has
        // lasted.
        const bool canEscape = HasFoughtEnoughToEscape(state) && !state.CombatState.VampireEnraged;
        return {(canEscape ? _canEscapeData : _cannotEscapeData).get()};
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        DescribeRequired(archive, "CannotEscapeData", _cannotEscapeData);
        DescribeRequired(archive, "CanEscapeData", _canEscapeData);
    }

    Weight _cannotEscapeData;
    Weight _canEscapeData;
};

class MorvaneOrVampireCombatCardsHeuristicValue final : public WeightPicker
{
    Picks Pick(const Player&, const GameState& state) const override
    {
        return {(state.CombatState.HasVampireInCombat() ? _genericVampireData : _morvaneData).get()};
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        DescribeRequired(archive, "MorvaneData", _morvaneData);
        DescribeRequired(archive, "GenericVampireData", _genericVampireData);
    }

    Weight _morvaneData;
    Weight _genericVampireData;
};

/// Counts his cards: each entry is worth its weight while he has played that card exactly so often.
class MorvanePlayedCombatCardsHeuristicValue final : public WeightPicker
{
    // One row of the table. The default count of 0 makes a row match while its card is still
    // unplayed.
    struct CardValues
    {
        const MorvaneCombatCardData* Card = nullptr;
        Weight Value;
        int PlayedCount = 0;

        void Describe(Archive& archive)
        {
            DescribeRequired(archive, "MorvaneCombatCardData", Card);
            DescribeRequired(archive, "AIData", Value);
            archive.Member("PlayedCount", PlayedCount);
        }
    };

    // Gives one pick per row, matching or not, so a long table dilutes a match. Of three rows for
    // counts 0, 1 and 2, two plays pick only the last, and its weight of 0.6 yields 0.2.
    Picks Pick(const Player&, const GameState& state) const override
    {
        return Select(_morvaneCombatCardValues, [&](const CardValues& entry) -> const AIData* {
            // Projects each played card to the address of its data, so cards that share the same
            // data are counted together.
            const auto played = std::ranges::count(state.CombatState.MorvanePlayedCombatCards, entry.Card,
                                                   [&](MorvaneCombatCardRef card) { return &card.Data(state); });
            return played == entry.PlayedCount ? entry.Value.get() : nullptr;
        });
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        archive.Member("MorvaneCombatCardValues", _morvaneCombatCardValues);
    }

    std::vector<CardValues> _morvaneCombatCardValues;
};

/// Whether this hunter is close to a defeat that would lose the game, and could avoid that by leaving.
class HunterCombatDeathSignificanceHeuristicValue final : public WeightPicker
{
    Picks Pick(const Player& hunter, const GameState& state) const override
    {
        // Exactly a third of the starting health still counts as hale: for 12 the bar is 3.996, so
        // 4 is above it and 3 is not.
        const bool isHale = static_cast<float>(hunter.Health()) > 0.333F * static_cast<float>(hunter.StartingHealth());
        const bool isAffordable =
            state.Influence + state.Despair + GameConfig::HUNTER_DEFEATED_INFLUENCE < GameConfig::MAX_INFLUENCE;
        // Any one reason suffices, and the hideout is looked up only when the first two fail.
        const bool isInsignificant = isHale || isAffordable || IsLastChance(hunter, state);
        return {(isInsignificant ? _insignificantDefeatData : _significantDefeatData).get()};
    }

    /// The vampire wins the game anyway unless it dies here.
    static bool IsLastChance(const Player& hunter, const GameState& state)
    {
        const HideoutPtr hideout = state.TryGetHideout(hunter.RequireLocation().MetaData);
        return state.CombatState.HasVampireInCombat() && hideout && hideout->MorvaneVictoryIfThisMatures(state);
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        DescribeRequired(archive, "SignificantDefeatData", _significantDefeatData);
        DescribeRequired(archive, "InsignificantDefeatData", _insignificantDefeatData);
    }

    Weight _significantDefeatData;
    Weight _insignificantDefeatData;
};

// A phase without an entry gives a single null pick, hence 0.
class PhaseCardHeuristicValue final : public WeightPicker
{
    Picks Pick(const Player&, const GameState& state) const override
    {
        return {WeightFor(_timePhaseValues, state.Turn.Phase)};
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        archive.Member("TimePhaseValues", _timePhaseValues);
    }

    WeightTable<TimePhase> _timePhaseValues;
};

// Here the player's effects set the number of picks, not the table. With two effects held and only
// one listed, at 0.8, the term is worth 0.4; with none held it is 0.
class PlayerStatusEffectCombatCardsHeuristicValue final : public WeightPicker
{
    Picks Pick(const Player& player, const GameState&) const override
    {
        return Select(player.CombatStatusEffects,
                      [&](const StatusEffectPtr& held) { return WeightFor(_statusEffectValues, held->StatusEffect); });
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        archive.Member("StatusEffectValues", _statusEffectValues);
    }

    WeightTable<const CombatStatusEffect*> _statusEffectValues;
};

// Looks at the items in the hand of whoever plays the card; an item missing from the table still
// enters the mean as 0.
class SelfHunterOwnedCombatCardsHeuristicValue final : public WeightPicker
{
public:
    // Fixing the player also keeps that choice out of the term's data.
    SelfHunterOwnedCombatCardsHeuristicValue() : WeightPicker(CardPlayerToEvaluate::CardPlayer) {}

private:
    Picks Pick(const Player& hunter, const GameState& state) const override
    {
        return Select(hunter.Hand().ItemCards,
                      [&](ItemCardRef item) { return WeightFor(_itemCardValues, &item.Data(state)); });
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        archive.Member("ItemCardValues", _itemCardValues);
    }

    WeightTable<const ItemCardData*> _itemCardValues;
};

/// A hunter's last card rests for a round, so Morvane knows one card that he will not meet.
class TargetHunterPlayedCombatCardsHeuristicValue final : public WeightPicker
{
public:
    TargetHunterPlayedCombatCardsHeuristicValue() : WeightPicker(CardPlayerToEvaluate::CardTarget) {}

private:
    // Yields at most one pick. Without a card on record for this hunter the list is empty, and the
    // base answers 0 without averaging.
    Picks Pick(const Player& hunter, const GameState& state) const override
    {
        for (const auto& [player, card] : state.CombatState.HunterLastTurnChosenCards)
            if (player == &hunter && !card.IsNull())
                return {WeightFor(_itemCombatCardValues, card.Data(state).AsCombatCard())};
        return {};
    }

    void Describe(Archive& archive) override
    {
        WeightPicker::Describe(archive);
        archive.Member("ItemCombatCardValues", _itemCombatCardValues);
    }

    WeightTable<const ItemCombatCardData*> _itemCombatCardValues;
};
}

const TypeTable& CardHeuristicValue::Types()
{
    static const TypeTable types = [] {
        TypeTable table;
        // These names are what the "$type" member in a data file refers to, so renaming one breaks
        // the files that use it.
        table.Add<ConstantAIDataCardHeuristicValue>("ConstantAIDataCardHeuristicValue");
        table.Add<PlayerHealthCombatCardsHeuristicValue>("PlayerHealthCombatCardsHeuristicValue");
        table.Add<MorvaneCanUseEscapeHeuristicValue>("MorvaneCanUseEscapeHeuristicValue");
        table.Add<MorvaneOrVampireCombatCardsHeuristicValue>("MorvaneOrVampireCombatCardsHeuristicValue");
        table.Add<MorvanePlayedCombatCardsHeuristicValue>("MorvanePlayedCombatCardsHeuristicValue");
        table.Add<HunterCombatDeathSignificanceHeuristicValue>("HunterCombatDeathSignificanceHeuristicValue");
        table.Add<PhaseCardHeuristicValue>("PhaseCardHeuristicValue");
        table.Add<PlayerStatusEffectCombatCardsHeuristicValue>("PlayerStatusEffectCombatCardsHeuristicValue");
        table.Add<SelfHunterOwnedCombatCardsHeuristicValue>("SelfHunterOwnedCombatCardsHeuristicValue");
        table.Add<TargetHunterPlayedCombatCardsHeuristicValue>("TargetHunterPlayedCombatCardsHeuristicValue");
        return table;
    }();
    return types;
}
}
