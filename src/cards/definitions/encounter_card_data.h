#pragma once

#include "cards/card_data.h"
#include "cards/card_rules.h"

namespace Crovask::Core::Cards
{
class EncounterCardData : public CardData
{
public:
    static constexpr std::string_view EncounterKeyPrefix = "card_encounter_";
    static constexpr std::string_view MatureKeyPrefix = "card_mature_";

    std::string EncounterEffectText;
    EffectList EncounterEffects;
    bool CanAmbush = true;
    bool CounteredByDogs = false;
    bool HasMatureEffect = true;
    std::string MatureEffectText;
    EffectList MatureEffects;

    Task<> Encounter(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const;
    Task<> Mature(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const;

    /// Starts each effect on a fresh frame, so that the view has caught up with the one before.
    static Task<> ResolveEffects(const EffectList& effects, Seats targets, CardRef cardRef, GameState& state,
                                 GameController& controller);

    /// What the computer's hunters expect to gain by clearing this encounter before it matures.
    float HeuristicForClearingEncounter(const Seats& targets, CardRef cardRef, const GameState& state) const;

    /// Null for an encounter that is no vampire. Every game asks it of every encounter it deals: a cast that fails
    /// walks the whole hierarchy.
    virtual const VampireEncounterCardData* AsVampire() const { return nullptr; }

    std::string GetLocalisedEncounterText(const ILocalisationService& localisation) const;
    std::string GetLocalisedMatureText(const ILocalisationService& localisation) const;
    void Describe(Archive& archive) override;
};

class VampireEncounterCardData : public EncounterCardData
{
public:
    /// The emblem that stands for the vampire on the combat board.
    std::string CombatVisual;
    int StartingHealth = 0;

    /// The influence Morvane gains when one of these cards resolves while this vampire is ambushing.
    CardCounts<MorvaneCombatCardData> InfluencePerResolvedCardInAmbushCombat;

    /// None for a card that is not listed.
    std::optional<int> AmbushInfluenceFor(const MorvaneCombatCardData& card) const;

    const VampireEncounterCardData* AsVampire() const override { return this; }
    void Describe(Archive& archive) override;
};
}
