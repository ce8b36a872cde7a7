/*
 * Tests each kind of card against what the rules take for granted and reports breaches to the
 * shared Auditor. CheckCards first runs the checks that span the repository, on names, emblems and
 * power flags, then goes through the events, items, powers and combat cards. Most checks read a
 * card's outline by the names of members and types, so an effect that is renamed must be renamed
 * in the strings here as well. A finding does not end the audit, and the content is only read, so
 * the order of the checks decides just the order of the findings.
 */
#include "ai/heuristics/card_heuristic.h"
#include "cards/definitions/combat_card_data.h"
#include "cards/definitions/encounter_card_data.h"
#include "cards/definitions/event_card_data.h"
#include "cards/definitions/location_card_data.h"
#include "content/audit/auditor.h"
#include "runtime/enum.h"

#include <algorithm>

namespace Crovask::Audit
{
using namespace Core;

namespace
{
// CheckNamedCards looks these up by their exact names, so a card that is renamed in the data
// counts as missing until its entry here follows.
constexpr std::string_view InPlayEventsKnownByName[] = {"Darkness Returns",   "Devilish Power", "Long Night",
                                                        "Nocturnal Visit",    "Renewed Vigor",  "Speedy Telegraph",
                                                        "Unearthly Swiftness"};

/// Effects that fail when there is nothing for them to work on, with the condition that rules this out.
constexpr std::pair<std::string_view, std::string_view> Guards[] = {
    {"RemoveTokenEventEffect", "TokenExistsUsableCondition"},
    {"SurprisingReturnEventEffect", "EventDiscardContainsAllyUsableCondition"},
    {"PlaceEncounterOnTrailEventEffect", "HideoutOnTrailUsableCondition"},
    {"SetSelfInPlayStateEventEffect", "SelfDataIsInPlayUsableCondition"},
};

const Names Trackers = {"PhaseCountInPlayTrackerParams", "RemovalPhaseInPlayTrackerParams"};

/// From this save version on, the power card action makes the Wolf Form move itself.
constexpr int WolfFormMovesItselfFrom = 10;

// The reference points into the outlines that the Auditor owns and is good for as long as it
// lives. A card without ResolveEffects gives an empty list, so callers can loop without a test.
const std::vector<Outline>& GroupsOf(const Auditor& audit, const CardData& card)
{
    return audit.OutlineOf(card)["ResolveEffects"].Parts;
}

// InPlayPhases may be a list of phases or a member for each phase with a number. "Morvane" in a
// list counts, and so does a member Morvane of 2, but a member of 0 does not.
bool IsActiveIn(const Outline& tracker, std::string_view phase)
{
    return tracker["InPlayPhases"].Lists(phase) || tracker["InPlayPhases"][phase].Number() > 0;
}

void CheckNamedCards(Auditor& audit)
{
    const DefinitionStore& definitions = audit.Content.Definitions();
    const CardRepository& repository = audit.Content.Repository();
    // Findings about named cards go against the repository, because a missing card has no record
    // of its own to name.
    audit.Expect(definitions.Find<VampireEncounterCardData>("Aristocratic Vampire"), repository,
                 "the rules need a vampire named \"Aristocratic Vampire\"");
    for (const std::string_view name : InPlayEventsKnownByName)
    {
        const auto* card = definitions.Find<EventCardData>(name);
        audit.Expect(card && audit.OutlineOf(*card).Contains(Trackers), repository,
                     "the rules need an event named \"{}\" that stays in play under a tracker", name);
    }
}

void CheckTracker(Auditor& audit, const EventCardData& card, const Outline& tracker)
{
    if (card.Name == "Renewed Vigor")
    {
        audit.Expect(!IsActiveIn(tracker, "Morvane") && !tracker["PersistThroughPhases"].IsTrue(), card,
                     "it must not be active in Morvane's phase, where he could never take a second action");
    }
    if (card.Name == "Darkness Returns")
    {
        // A missing RemovalPhase reads as empty text, so it fails here just as Dawn and Day do.
        const Outline& removal = tracker["RemovalPhase"];
        audit.Expect(!removal.Text.empty() && !removal.Lists("Dawn") && !removal.Lists("Day"), card,
                     "it needs a RemovalPhase that it does not skip");
    }
}

/// Either the whole group has the condition, or each option that leads to the effect has.
bool IsGuarded(const Outline& part, std::string_view effect, std::string_view guard)
{
    // The condition may lie at any depth below these two members, and it then covers everything
    // inside this part. This comes before the test of the part itself, so an effect that carries
    // the condition also counts as guarded.
    if (part["PlayConditionsAll"].Contains({guard}) || part["Conditions"].Contains({guard}))
        return true;
    // Only an unguarded effect makes this false: a part with nothing below it passes, as all_of
    // holds for an empty list. Of two options that both lead to the effect, one without the
    // condition is enough to fail the whole card.
    return !part.Is({effect}) &&
           std::ranges::all_of(part.Parts, [&](const Outline& inner) { return IsGuarded(inner, effect, guard); });
}

// The cost belongs to the card and not to a group, so once it has one, each of its groups must
// have AsAction as its sole trigger. AsAction together with PreCombat fails, and so does a second
// group with PreCombat alone.
void CheckActionCost(Auditor& audit, const CardData& card, bool costsAction)
{
    for (const Outline& group : GroupsOf(audit, card))
    {
        const Outline& triggers = group["PlayTriggers"];
        audit.Expect(!costsAction || (triggers.Parts.size() == 1 && triggers.Lists("AsAction")), card,
                     "with an AsAction group it would cost an action on its other triggers too");
    }
}

void CheckEvent(Auditor& audit, const EventCardData& card)
{
    audit.Expect(!card.ResolveEffects.empty(), card, "it can never be played");
    CheckActionCost(audit, card, card.CostsAction());
    for (const Outline* tracker : audit.OutlineOf(card).Find(Trackers))
        CheckTracker(audit, card, *tracker);
    // Every pair is tried on every event. A card without the effect passes, since IsGuarded then
    // finds nothing that lacks its condition.
    for (const auto& [effect, guard] : Guards)
        audit.Expect(IsGuarded(audit.OutlineOf(card), effect, guard), card, "{} needs a {}", effect, guard);

    for (const EventCardPlayConditions& group : card.ResolveEffects)
    {
        using Choice = EventCardPlayConditions::ImmediatelyOptionalChoice;
        const auto& choices = group.ImmediatelyOptionalChoices;
        const auto playsNow = [](const Choice& choice) { return choice.ChoiceNameKey == "card_choice_immediately"; };
        // A way to keep the card that has conditions does not count: if they failed, playing it at
        // once could be the only answer left.
        const auto keeps = [&](const Choice& choice) { return !playsNow(choice) && choice.Conditions.empty(); };
        audit.Expect(!group.PlayedImmediatelyOptional() ||
                         (std::ranges::any_of(choices, playsNow) && std::ranges::any_of(choices, keeps)),
                     card, "it needs the choice \"card_choice_immediately\", and another without conditions");
    }
}

void CheckItem(Auditor& audit, const ItemCardData& card)
{
    CheckActionCost(audit, card, card.CostsAction());
    for (const Outline& group : GroupsOf(audit, card))
    {
        // The other windows are open to one hunter only, and close at his first answer.
        const bool isOfferedToSeveral =
            group["PlayTriggers"].Lists("PreCombat") || group["PlayTriggers"].Lists("PreAmbushDogs");
        audit.Expect(!isOfferedToSeveral ||
                         group.Contains({"DiscardSelfCombatEffect", "DiscardSpecificItemCardEventEffect"}),
                     card, "it must discard itself, or its window would offer it again and again");
    }
}

void CheckPower(Auditor& audit, const PowerCardData& card)
{
    const Outline& outline = audit.OutlineOf(card);
    // Comparing the two answers tests both directions: Wolf Form without the restriction fails,
    // and so does another power with it.
    audit.Expect(card.IsKind(AdvancedRules::PowerCards::WolfForm) == outline.Contains({"WolfFormRestriction"}), card,
                 "Wolf Form, and only Wolf Form, carries WolfFormRestriction");
    audit.Expect(card.IsKind(AdvancedRules::PowerCards::Misdirect) == outline.Contains({"MisdirectRestriction"}), card,
                 "Misdirect, and only Misdirect, carries MisdirectRestriction");

    const Names placing = {"PlaceLocationOnWolfFormPowerCardEffect"};
    // Counts the placing effects that lie in the TrueEffects of a branch with the right cutoff,
    // then compares them with all on the card. One inside such a branch and one outside gives 1
    // against 2, a finding; a card with none gives 0 against 0 and passes.
    std::size_t forOldSaves = 0;
    for (const Outline* branch : outline.Find({"CardResolveEffectCondition"}))
    {
        if ((*branch)["ConditionParams"]["SaveVersionCutoff"].Number() == WolfFormMovesItselfFrom)
            forOldSaves += (*branch)["TrueEffects"].Find(placing).size();
    }
    audit.Expect(outline.Find(placing).size() == forOldSaves, card,
                 "its placing effect may run only below save version {}, or he moves twice", WolfFormMovesItselfFrom);

    for (const Outline& group : GroupsOf(audit, card))
    {
        audit.Expect(!group["PlayTriggers"].Lists("Revealed") || !group.Contains({"RevealSelfOnTrailPowerCardEffect"}),
                     card, "revealing itself when it is revealed would never end");
    }
}

/// Each power is dealt by its flag, so the repository needs one card for each, and no two for one.
void CheckPowerFlags(Auditor& audit)
{
    const CardRepository& repository = audit.Content.Repository();
    // The flags are written out here, so a new power is checked only once it is added to this
    // list.
    for (const PowerCardFlags power : {PowerCardFlags::Hide, PowerCardFlags::WolfForm, PowerCardFlags::Misdirect,
                                       PowerCardFlags::DarkCall, PowerCardFlags::Feed})
    {
        // An entry with zero copies does not count as a bearer, because no such card could be
        // dealt.
        const auto bearers = std::ranges::count_if(
            repository.PowerCards, [&](const auto& entry) { return entry.second > 0 && entry.first->IsKind(power); });
        audit.Expect(bearers == 1, repository, "{} power cards stand for {}, not one", bearers, EnumName(power));
    }
}

void CheckCombatCard(Auditor& audit, const CardData& card)
{
    const Outline& outline = audit.OutlineOf(card);
    const auto* heuristic = audit.Content.Definitions().Find<AI::CardHeuristic>(outline["Heuristic"].Text);
    audit.Expect(heuristic, card, "the computer needs a Heuristic for it");
    // Hunters' item cards are done here; the icons and the escape concern Morvane's cards alone.
    if (!dynamic_cast<const MorvaneCombatCardData*>(&card))
        return;

    audit.Expect(!outline["Icons"].Parts.empty(), card, "without an icon, every hunter's card cancels it");
    // The heuristic is tested again because a missing one was only reported above, and the
    // function went on with a null pointer.
    if (heuristic && outline.Contains({"RemoveSelfCombatEffect"}))
    {
        const Outline& multipliers = audit.OutlineOf(*heuristic)["MultiplicativeCardHeuristicValues"];
        audit.Expect(multipliers.Contains({"MorvaneCanUseEscapeHeuristicValue"}), card,
                     "an escape's heuristic must multiply by MorvaneCanUseEscapeHeuristicValue");
    }
}

void CheckEmblems(Auditor& audit)
{
    std::map<std::string_view, const CardData*> bearers;
    for (const CardData* card : audit.Content.All<CardData>())
    {
        // When the emblem is taken, emplace leaves the first card in place, so the finding names
        // the later one. Cards without an emblem are each reported, the first of them included.
        const auto [bearer, isFirst] = bearers.emplace(card->CardVisuals.Emblem, card);
        audit.Expect(isFirst && !bearer->first.empty(), *card, "it needs an emblem of its own");
    }
}
}

void CheckCards(Auditor& audit)
{
    CheckNamedCards(audit);
    CheckEmblems(audit);
    CheckPowerFlags(audit);
    for (const auto* card : audit.Content.All<EventCardData>())
        CheckEvent(audit, *card);
    for (const auto* card : audit.Content.All<ItemCardData>())
        CheckItem(audit, *card);
    for (const auto* card : audit.Content.All<PowerCardData>())
        CheckPower(audit, *card);
    for (const auto* card : audit.Content.All<ItemCombatCardData>())
        CheckCombatCard(audit, *card);
    for (const auto* card : audit.Content.All<MorvaneCombatCardData>())
        CheckCombatCard(audit, *card);
}
}
