// What a combat card can branch on. Each condition is met when every requirement that is set holds.

#include "cards/definitions/combat_card_data.h"
#include "cards/in_play/combat_status_effect.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
// Tests the card's single player against the combat. With its default values it sets no
// requirement, and so holds for any one hunter.
struct HunterCombatEffectConditionParams final : CardPlayCondition
{
    // None of these may be among the global hunter effects. They are compared by address, and an
    // empty list forbids nothing.
    std::vector<const CombatStatusEffect*> GlobalHunterEffectsNotPresent;
    /// Morvane's card shows no icon but these.
    Symbols::Icons WasPlayed = Symbols::Icons::None;
    bool IsEngagedHunterRequired = false;
    // Holds only if the stored source of the cancellation equals the card being resolved; a
    // cancellation by another card, or none, does not count.
    bool ThisCancelledMorvaneCard = false;

    void Describe(Archive& archive) override
    {
        archive.Member("GlobalHunterEffectsNotPresent", GlobalHunterEffectsNotPresent);
        archive.Member("WasPlayed", WasPlayed);
        archive.Member("IsEngagedHunterRequired", IsEngagedHunterRequired);
        archive.Member("ThisCancelledMorvaneCard", ThisCancelledMorvaneCard);
    }

    bool Holds(const CardPlay& play) const override
    {
        // Several targets are refused here even when no requirement concerns the hunter.
        const Player& hunter = play.OnlyPlayer("Too many hunters passed in");
        const CombatState& combat = play.Combat();
        const auto& played = combat.MorvaneChosenCombatCard;
        const auto isListed = [&](const StatusEffectPtr& status) {
            return Contains(GlobalHunterEffectsNotPresent, status->StatusEffect);
        };

        // `played` is tested before its data is read, so a round without a card from Morvane fails
        // any icon requirement. If `WasPlayed` names two icons, a card showing just one of them
        // passes, and one showing a third does not.
        return std::ranges::none_of(combat.HunterGlobalStatusEffects, isListed) &&
               (WasPlayed == Symbols::Icons::None || (played && HasFlags(WasPlayed, played->Data(play.State).Icons))) &&
               (!IsEngagedHunterRequired || combat.EngagedHunter == &hunter) &&
               (!ThisCancelledMorvaneCard || combat.MorvaneCardCancellationSource == play.Card);
    }
};

// Reads only the game and combat state, never the targets, so unlike the hunters' condition it
// accepts any number of them.
struct VampireCombatEffectConditionParams final : CardPlayCondition
{
    /// The engaged hunter chose one of these.
    std::vector<const ItemCardData*> WasPlayed;
    /// Dusk counts, and so does any time during a Nocturnal Visit.
    bool IsNight = false;
    bool MorvaneInCombat = false;
    // Fails when no hunter is engaged.
    bool EngagedHunterIsMesmerized = false;
    /// This and `GreaterThanTwoCombatCards` count the cards of the earlier rounds.
    bool GreaterThanDespairCount = false;
    bool MustNotBeEnraged = false;
    // Strictly more than two: a count of 2 fails, 3 passes.
    bool GreaterThanTwoCombatCards = false;
    bool HunterInCombat = false;
    // Reads the flag that `SetPlottingOfferedCancellationCombatEffect` sets or clears.
    bool PlottingNotOfferedCancellation = false;

    void Describe(Archive& archive) override
    {
        archive.Member("WasPlayed", WasPlayed);
        archive.Member("IsNight", IsNight);
        archive.Member("MorvaneInCombat", MorvaneInCombat);
        archive.Member("EngagedHunterIsMesmerized", EngagedHunterIsMesmerized);
        archive.Member("GreaterThanDespairCount", GreaterThanDespairCount);
        archive.Member("MustNotBeEnraged", MustNotBeEnraged);
        archive.Member("GreaterThanTwoCombatCards", GreaterThanTwoCombatCards);
        archive.Member("HunterInCombat", HunterInCombat);
        archive.Member("PlottingNotOfferedCancellation", PlottingNotOfferedCancellation);
    }

    bool Holds(const CardPlay& play) const override
    {
        const GameState& state = play.State;
        const CombatState& combat = play.Combat();
        // `std::ssize` keeps the count signed for the comparisons below. With a despair of 3,
        // three cards fail `GreaterThanDespairCount` and four pass.
        const auto cardsPlayed = std::ssize(combat.MorvanePlayedCombatCards);

        // An empty list skips the lookup altogether, so a hunter who chose nothing fails only when
        // particular items are asked for.
        return (WasPlayed.empty() || EngagedHunterPlayedListedCard(state)) &&
               (!IsNight || state.Turn.IsNightPhase() || state.Turn.IsDuskPhase() || state.IsNocturnalVisit()) &&
               (!MorvaneInCombat || !combat.HasVampireInCombat()) &&
               (!EngagedHunterIsMesmerized || (combat.EngagedHunter && combat.EngagedHunter->IsMesmerized)) &&
               (!GreaterThanDespairCount || cardsPlayed > state.Despair) &&
               (!MustNotBeEnraged || !combat.VampireEnraged) && (!GreaterThanTwoCombatCards || cardsPlayed > 2) &&
               (!HunterInCombat || !combat.Hunters().empty()) &&
               (!PlottingNotOfferedCancellation || !combat.PlottingOfferedCancellation);
    }

    bool EngagedHunterPlayedListedCard(const GameState& state) const
    {
        const ItemCardRef* chosen = state.CombatState.HunterChosenCards.Find(state.CombatState.EngagedHunter);
        // The listed records are matched by address, so the chosen card must share the very data
        // record, not merely equal content.
        return chosen && Contains(WasPlayed, &chosen->Data(state));
    }
};
}

void AddCombatConditions(TypeTable& table)
{
    // A condition left out of this list cannot be reached from outside, as both types are local to
    // this unit.
    table.AddByClassName<HunterCombatEffectConditionParams, VampireCombatEffectConditionParams>();
}
}
