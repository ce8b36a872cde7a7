#pragma once

#include "cards/card_data.h"
#include "cards/play_conditions.h"
#include "state/game_config.h"

namespace Crovask::Core
{
class LocationData;
}

namespace Crovask::Core::Cards
{
class PowerCardData;

class LocationCardData : public CardData
{
public:
    /// The place on the map that the card stands for; null for a power card.
    const LocationData* MetaData = nullptr;

    /// Null for a card that is no power card. Every game asks it of every location card it deals: a cast that fails
    /// walks the whole hierarchy.
    virtual const PowerCardData* AsPower() const { return nullptr; }
    void Describe(Archive& archive) override;
};

enum class RevealableBehaviourType
{
    Never,
    IfNotRevealed,
    /// Only once the card stands for a location.
    Deferred,
};

enum class ShouldPlaceEncounter
{
    Never,
    Always,
    MorvaneNotRevealed,
};

class PowerCardData : public LocationCardData
{
public:
    static constexpr std::string_view PowerCardNameKeyPrefix = "power_";

    AdvancedRules::PowerCards PowerCardFlag{};
    std::vector<std::unique_ptr<IPowerCardPlayabilityRestriction>> PlayabilityRestrictions;
    std::vector<PowerCardPlayConditions> ResolveEffects;
    RevealableBehaviourType Revealable = RevealableBehaviourType::Never;
    Cards::ShouldPlaceEncounter ShouldPlaceEncounter = ShouldPlaceEncounter::Never;

    bool IsKind(AdvancedRules::PowerCards kind) const;
    bool IsUsable(const Player& morvane, const GameState& state) const;

    const PowerCardData* AsPower() const override { return this; }
    std::string GetNameKey() const override;
    void Describe(Archive& archive) override;
};
}
