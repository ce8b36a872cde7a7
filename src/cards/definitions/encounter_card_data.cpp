/*
 * Runs an encounter's effects, scores how much clearing it is worth, and looks up the influence a
 * vampire earns in an ambush. Encounter and Mature differ only in the list they hand to
 * ResolveEffects, which works through it in order. The score reads the encounter effects, yet only
 * for cards that have a mature effect.
 */
#include "cards/definitions/encounter_card_data.h"

#include "cards/definitions/combat_card_data.h"
#include "runtime/scheduler.h"
#include "state/localisation.h"

namespace Crovask::Core::Cards
{
Task<> EncounterCardData::Encounter(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const
{
    return ResolveEffects(EncounterEffects, std::move(targets), cardRef, state, controller);
}

Task<> EncounterCardData::Mature(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const
{
    return ResolveEffects(MatureEffects, std::move(targets), cardRef, state, controller);
}

Task<> EncounterCardData::ResolveEffects(const EffectList& effects, Seats targets, CardRef cardRef, GameState& state,
                                         GameController& controller)
{
    // The next effect starts only when the one before has finished. The targets are passed on
    // without a move because later effects need them too; being a by-value parameter, they live as
    // long as the coroutine. The list, state and controller are references and must outlive the
    // task.
    for (const auto& effect : effects)
    {
        co_await NextFrame();
        co_await effect->Resolve(targets, cardRef, state, controller);
    }
}

float EncounterCardData::HeuristicForClearingEncounter(const Seats& targets, CardRef cardRef,
                                                       const GameState& state) const
{
    if (!HasMatureEffect)
        return 0;

    float sum = 0;
    float count = 0;
    for (const auto& effect : EncounterEffects)
    {
        // Effects that cannot be cleared are left out of the average altogether. With clearable
        // effects worth 2 and 5 and a third of another kind, the result is 7 / 2 = 3.5, not 7 / 3.
        if (const auto* clearable = dynamic_cast<const IClearableEncounterCardEffect*>(effect.get()))
        {
            sum += clearable->HeuristicToClear(targets, cardRef, state);
            ++count;
        }
    }
    // Without a clearable effect the count is 0, and the test avoids dividing by it.
    return count > 0 ? sum / count : 0;
}

std::string EncounterCardData::GetLocalisedEncounterText(const ILocalisationService& localisation) const
{
    return localisation.GetText(KeyOf(EncounterKeyPrefix));
}

std::string EncounterCardData::GetLocalisedMatureText(const ILocalisationService& localisation) const
{
    return OptionalText(MatureEffectText, MatureKeyPrefix, localisation);
}

void EncounterCardData::Describe(Archive& archive)
{
    CardData::Describe(archive);
    archive.Member("EncounterEffectText", EncounterEffectText);
    archive.Member("EncounterEffects", EncounterEffects);
    archive.Member("CanAmbush", CanAmbush);
    archive.Member("CounteredByDogs", CounteredByDogs);
    archive.Member("HasMatureEffect", HasMatureEffect);
    archive.Member("MatureEffectText", MatureEffectText);
    archive.Member("MatureEffects", MatureEffects);
}

std::optional<int> VampireEncounterCardData::AmbushInfluenceFor(const MorvaneCombatCardData& card) const
{
    // Cards are matched by address, not by content, and the first match wins. A listed influence
    // of 0 is returned as 0, which is distinct from no value.
    for (const auto& [listed, influence] : InfluencePerResolvedCardInAmbushCombat)
        if (listed == &card)
            return influence;
    return std::nullopt;
}

void VampireEncounterCardData::Describe(Archive& archive)
{
    EncounterCardData::Describe(archive);
    archive.Member("CombatVisual", CombatVisual);
    archive.Member("StartingHealth", StartingHealth);
    archive.Member("InfluencePerResolvedCardInAmbushCombat", InfluencePerResolvedCardInAmbushCombat);
}
}
