/*
 * Turns the state of the game into weights, the numbers by which objectives and strategies are
 * scored. Most curve kinds supply just an Input, which DataCurve::Evaluate runs through the
 * authored curve; the other kinds combine weights or test the rules first. Types() maps the names
 * used in data files to these classes, and Describe then fills each object's members, which
 * Evaluate relies on. Evaluate is const and keeps nothing between calls.
 */
#include "ai/framework/ai_data.h"

#include "ai/decisions/belief.h"
#include "ai/decisions/power_cards.h"
#include "ai/framework/required_member.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
using PowerCards = AdvancedRules::PowerCards;

// Both sides are cast before the division, so 2 of 8 gives 0.25 and not 0. The template lets sizes
// and counts of other integer types in without a cast at the call.
float Share(std::integral auto part, int whole)
{
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// 1 once the part is the whole and 0 until then. The curves that read it are authored as switches.
float WholeShare(int part, int whole)
{
    // The integer division does the switching, so it must come before the cast: 7 of 10 gives 0,
    // and 10 of 10 gives 1.
    const int quotient = part / whole;
    return static_cast<float>(quotient);
}

class DataConstant final : public AIData
{
    float Evaluate(const Player&, const GameState&, const GameController&) const override { return _value; }
    void Describe(Archive& archive) override { archive.Member("Value", _value); }

    float _value = 0;
};

class TrailDataCurve final : public DataCurve
{
    float Input(const Player&, const GameState& state) const override
    {
        return Share(state.LocationTrail.size(), GameConfig::MAX_MORVANE_TRAIL_COUNT);
    }
};

class BiteDataCurve final : public DataCurve
{
    float Input(const Player& hunter, const GameState&) const override
    {
        const HunterCharacterSheetData& sheet = hunter.HunterCharacterSheetData();
        // The divisor is the span between the sheet's two limits, not the maximum: with limits of
        // 1 and 3, one bite reads as 0.5.
        return Share(hunter.BiteCount(), sheet.MaximumBiteCount - sheet.MinimumBiteCount);
    }
};

class DespairDataCurve final : public DataCurve
{
    float Input(const Player&, const GameState& state) const override
    {
        return WholeShare(state.Despair, GameConfig::MAX_DESPAIR);
    }
};

class InfluenceDataCurve final : public DataCurve
{
    float Input(const Player&, const GameState& state) const override
    {
        return WholeShare(state.Influence, GameConfig::MAX_INFLUENCE);
    }
};

class HuntersInCombatDataCurve final : public DataCurve
{
    float Input(const Player&, const GameState& state) const override
    {
        // Combat may include Morvane, so the filter keeps the count to hunters, to match the
        // HunterCount it is divided by.
        return Share(std::ranges::count_if(state.CombatState.PlayersInCombat, &Player::IsHunter), HunterCount);
    }
};

/// Reads how often Morvane has had a choice of whom to engage; but 1 if he never chose this hunter.
class SelfEngagedHunterCountCurve final : public DataCurve
{
    float Input(const Player& hunter, const GameState& state) const override
    {
        int choices = 0;
        bool wasChosen = false;
        for (const auto& [seat, hadChoice] : state.CombatState.MorvaneEngagedHunterChoicesHistory)
        {
            choices += hadChoice ? 1 : 0;
            wasChosen |= hadChoice && seat == hunter.Seat;
        }
        // Take a history of seat 2 by choice, seat 3 without a choice, and seat 2 by choice. Seat
        // 2 reads 2; seat 3 reads 1, because being engaged without a choice does not count as
        // chosen. An empty history reads 0.
        return static_cast<float>(wasChosen ? choices : std::min(choices, 1));
    }
};

class SpecificCharacterHealthDataCurve final : public DataCurve
{
public:
    /// In seat order.
    enum class Character
    {
        LordTressolin,
        JohnPelloway,
        VanOstrevan,
        EddaQuillane,
        Morvane,
    };

private:
    float Input(const Player&, const GameState& state) const override
    {
        // The enum's number is used as the seat, so LordTressolin reads seat 0 and Morvane seat 4.
        // Reordering the names would read another player's health.
        const Player& character = state.PlayerAt(static_cast<int>(_specificCharacter));
        // Unlike HealthDataCurve, this sees no middle ground: 9 of 10 health reads as 0.
        return WholeShare(character.Health(), character.StartingHealth());
    }

    void Describe(Archive& archive) override
    {
        // The base call reads the curve itself; without it there would be no keys to evaluate.
        DataCurve::Describe(archive);
        archive.Member("SpecificCharacter", _specificCharacter);
    }

    Character _specificCharacter = Character::LordTressolin;
};

/// A hunter gives chase, health permitting, once there is a trail or a sighting to follow.
class HunterMoveWeight final : public AIData
{
    float Evaluate(const Player& hunter, const GameState& state, const GameController& controller) const override
    {
        // Either clue is enough to go on: a trail weight of 0.5 with a confidence of 0.3 passes
        // this test, and so does a confidence of exactly 0.25.
        if (_trailDataCurve->Evaluate(hunter, state, controller) < 0.9F &&
            state.ConfidenceInLastKnownLocationData() < 0.25F)
            return _trailThresholdNotMetWeight;

        // The computer's one peek at his true position: it does not walk away from him.
        if (hunter.Location == state.MorvanePlayer().Location)
            return 0;
        return _healthDataCurve->Evaluate(hunter, state, controller);
    }

    void Describe(Archive& archive) override
    {
        DescribeRequired(archive, "HealthDataCurve", _healthDataCurve);
        DescribeRequired(archive, "TrailDataCurve", _trailDataCurve);
        archive.Member("TrailThresholdNotMetWeight", _trailThresholdNotMetWeight);
    }

    // Typed as the health curve itself, while the trail member accepts any kind of weight.
    std::unique_ptr<HealthDataCurve> _healthDataCurve;
    Weight _trailDataCurve;
    float _trailThresholdNotMetWeight = 0;
};

class HunterSupplyWeight final : public AIData
{
    float Evaluate(const Player& hunter, const GameState& state, const GameController& controller) const override
    {
        // Only the weight for the current phase is evaluated, but Describe requires both, so
        // neither pointer is null here.
        return (state.Turn.IsDayPhase() ? _daySupplyWeight : _nightSupplyWeight)->Evaluate(hunter, state, controller);
    }

    void Describe(Archive& archive) override
    {
        DescribeRequired(archive, "DaySupplyWeight", _daySupplyWeight);
        DescribeRequired(archive, "NightSupplyWeight", _nightSupplyWeight);
    }

    Weight _daySupplyWeight;
    Weight _nightSupplyWeight;
};

class SearchData final : public AIData
{
    float Evaluate(const Player& hunter, const GameState& state, const GameController& controller) const override
    {
        const HideoutPtr hideout = state.TryGetHideout(hunter.RequireLocation().MetaData);
        // A place with no hideout, or with a hideout that holds no encounter card, gives no reason
        // to search. The null test must come first.
        if (!hideout || !hideout->HasEncounterCard())
            return 0;
        return HeuristicForSearchingHideout(hunter, *hideout, state, controller);
    }
};

/// A power is worth nothing while it cannot be used, and everything when he cannot move.
template <PowerCards Kind>
class UsePowerCardData : public AIData
{
    float Evaluate(const Player& morvane, const GameState& state, const GameController& controller) const final
    {
        // This test must stay ahead of the next one: swapped, a power he cannot use would score 1
        // whenever he cannot move.
        if (!FirstUsablePowerCard(Kind, morvane, state))
            return 0;
        if (!state.CanPlayerMove(morvane))
            return 1;
        return Adjusted(_threshold->Evaluate(morvane, state, controller), morvane);
    }

    // The hook for subclasses, since Evaluate is final. It touches only the threshold's value, so
    // the fixed answers 0 and 1 stay out of its reach.
    virtual float Adjusted(float value, const Player&) const { return value; }

    std::unique_ptr<DataCurve> _threshold;

protected:
    void Describe(Archive& archive) override
    {
        constexpr bool coversTracks = Kind == PowerCards::Hide || Kind == PowerCards::Misdirect;
        // The same member is read under a name that depends on the kind: Hide and Misdirect need
        // "TrailThreshold", the other kinds "HealthThreshold".
        DescribeRequired(archive, coversTracks ? "TrailThreshold" : "HealthThreshold", _threshold);
    }
};

/// He has favourite places to hide.
class UsePowerCardHideData final : public UsePowerCardData<PowerCards::Hide>
{
    float Adjusted(float value, const Player& morvane) const override
    {
        // Moves the value halfway to 1 in a listed place: 0.4 becomes 0.7, and 1 stays 1.
        return Contains(_locations, morvane.RequireLocation().MetaData) ? (value + 1) * 0.5F : value;
    }

    void Describe(Archive& archive) override
    {
        UsePowerCardData::Describe(archive);
        archive.Member("Locations", _locations);
    }

    std::vector<const LocationData*> _locations;
};
}

float MeanWeight(const std::vector<Weight>& weights, const Player& player, const GameState& state,
                 const GameController& controller)
{
    // An empty list has no mean, so it is answered before Average divides by the count. Being a
    // mean and not a sum, the score does not grow just because more weights are listed.
    if (weights.empty())
        return 0;
    return Average(weights, [&](const Weight& weight) { return weight->Evaluate(player, state, controller); });
}

float DataCurve::Evaluate(const Player& player, const GameState& state, const GameController&) const
{
    return _curve.Evaluate(Input(player, state));
}

void DataCurve::Describe(Archive& archive)
{
    archive.Required("Curve", _curve.Keys);
    // Refused while the data is read, because Curve::Evaluate does not check again: two keys with
    // the same input would make it divide by zero.
    if (!_curve.IsValid())
        archive.Refuse("a curve needs at least one key, and its inputs must rise");
}

float HealthDataCurve::Input(const Player& player, const GameState&) const
{
    return Share(player.Health(), player.StartingHealth());
}

const TypeTable& AIData::Types()
{
    // Built on the first call and shared from then on. The strings are the "$type" names in data
    // files, so a new kind of weight needs a line here before a file can use it.
    static const TypeTable types = [] {
        TypeTable table;
        table.Add<DataConstant>("DataConstant");
        table.Add<TrailDataCurve>("TrailDataCurve");
        table.Add<BiteDataCurve>("BiteDataCurve");
        table.Add<DespairDataCurve>("DespairDataCurve");
        table.Add<HealthDataCurve>("HealthDataCurve");
        table.Add<InfluenceDataCurve>("InfluenceDataCurve");
        table.Add<HuntersInCombatDataCurve>("HuntersInCombatDataCurve");
        table.Add<SelfEngagedHunterCountCurve>("SelfEngagedHunterCountCurve");
        table.Add<SpecificCharacterHealthDataCurve>("SpecificCharacterHealthDataCurve");
        table.Add<HunterMoveWeight>("HunterMoveWeight");
        table.Add<HunterSupplyWeight>("HunterSupplyWeight");
        table.Add<SearchData>("SearchData");
        // Each kind is a class of its own, so the power is fixed by the type name and not by a
        // member.
        table.Add<UsePowerCardData<PowerCards::DarkCall>>("UsePowerCardDarkCallData");
        table.Add<UsePowerCardData<PowerCards::Feed>>("UsePowerCardFeedData");
        table.Add<UsePowerCardHideData>("UsePowerCardHideData");
        table.Add<UsePowerCardData<PowerCards::Misdirect>>("UsePowerCardMisdirectData");
        table.Add<UsePowerCardData<PowerCards::WolfForm>>("UsePowerCardWolfFormData");
        return table;
    }();
    return types;
}
}
