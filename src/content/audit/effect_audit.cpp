/*
 * Checks how effects are put together, on any record and not just on cards. CheckEffects walks
 * each record's outline and takes every member whose name ends in "Effects" as one sequence, in
 * which a chooser and its reader must be neighbours, and every Options list as one choice. It then
 * looks at what encounters do when they mature, where there is no target. Last come the lasting
 * flags, which need all event cards at once, as one card may set what another clears.
 */
#include "cards/definitions/encounter_card_data.h"
#include "cards/definitions/event_card_data.h"
#include "content/audit/auditor.h"

#include <algorithm>

namespace Crovask::Audit
{
using namespace Core;

namespace
{
/// A chooser leaves its answer unread in the log, for one of these readers.
struct Handover
{
    std::string_view Chooser;
    Names Readers;
};

// A chooser can have several readers and a reader several choosers: RevealTargetCitiesEventEffect
// takes the answer of both the city and the trail chooser. So it is not enough that a reader
// follows some chooser; it must be in the list of that one.
const Handover Handovers[] = {
    {"ChooseHunterEventEffect",
     {"PreventTargetHunterBiteEventEffect", "PreventTargetHunterFatalDamageEventEffect",
      "RemoveBiteFromTargetsEventEffect", "RemoveTargetsFromCombatEventEffect", "VampiricInfluenceEventEffect",
      "GetAndUseChosenHuntersEventEffect"}},
    {"ChooseCityEventEffect", {"RevealTargetCitiesEventEffect"}},
    {"ChooseLocationOnTrailEventEffect", {"RevealTargetCitiesEventEffect", "PlaceEncounterOnTrailTargetsEventEffect"}},
};

/// Flags that stay set until a card clears them, with the member that says which it does.
constexpr std::pair<std::string_view, std::string_view> LastingFlags[] = {
    {"PreventFalseTipEventEffect", "IsFalseTipPrevented"},
    {"SensationalistPressEventEffect", "IsSensationalistPress"},
    {"CharteredCarriageEventEffect", "IsCharteredCarriage"},
};

// CheckMaturing knows only the names listed here, so a new effect or condition that works on a
// target must be added by hand.
const Names NeedingATarget = {"BatsEncounterEffect",
                              "VampireCombatEncounterEffect",
                              "NewVampireCombatEncounterEffect",
                              "DamageTargetsEffect",
                              "DelayHuntersResolveEffect",
                              "DiscardCardsEffect",
                              "HunterRevealTypeofCardEffect",
                              "DamageHunterPerHeldCardEncounterEffect",
                              "DamageHunterPerRevealEncounterEffect",
                              "SpiedEncounterEffect",
                              "ChooseResolveEffect",
                              "ChooseYesNoResolveEffect",
                              "ShowSelfInvokedDialogEffect",
                              "SingleHunterDelayConditionParam",
                              "DiscardCardsConditionParam",
                              "HunterRevealTypeofCardConditionParam",
                              "HunterRevealSpecificCardsConditionParam"};

// While a step is examined, `open` is the chooser directly before it, or null. For a chooser,
// another effect and then the reader, the middle step is reported as standing between, `open`
// falls back to null, and the reader is reported too, for not following its chooser.
void CheckHandovers(Auditor& audit, const Definition& record, const std::vector<Outline>& steps)
{
    const Handover* open = nullptr;
    for (const Outline& step : steps)
    {
        const bool reads =
            std::ranges::any_of(Handovers, [&](const Handover& handover) { return step.Is(handover.Readers); });
        audit.Expect(!reads || (open && step.Is(open->Readers)), record, "{} must directly follow its chooser",
                     step.Type);
        audit.Expect(reads || !open, record, "{} stands between a chooser and its reader", step.Type);

        const Handover* chooser = std::ranges::find(Handovers, step.Type, &Handover::Chooser);
        // Set afresh at each step, so an answer serves one reader only, and a second reader in a
        // row is reported.
        open = chooser == std::end(Handovers) ? nullptr : chooser;
    }
    // The arguments are evaluated even when the rule holds, so the name needs its own test for
    // null.
    audit.Expect(!open, record, "nothing reads the answer to {}", open ? open->Chooser : "");
}

void CheckOptions(Auditor& audit, const Definition& record, const std::vector<Outline>& options)
{
    // An empty list of options fails as well, since any_of finds nothing in it.
    audit.Expect(std::ranges::any_of(options, [](const Outline& option) { return option["Conditions"].Parts.empty(); }),
                 record, "every choice needs an option without conditions");
}

void CheckLastingFlags(Auditor& audit)
{
    for (const auto& [effect, member] : LastingFlags)
    {
        const EventCardData* setter = nullptr;
        bool cleared = false;
        for (const EventCardData* card : audit.Content.All<EventCardData>())
        {
            for (const Outline* step : audit.OutlineOf(*card).Find({effect}))
            {
                // A member that is false clears the flag. Setter and clearer may be different
                // cards, so the verdict waits until all of them have been seen.
                if ((*step)[member].IsTrue())
                    setter = card;
                else
                    cleared = true;
            }
        }
        if (setter)
            audit.Expect(cleared, *setter, "it sets {}, and no card clears it", member);
    }
}

void CheckMaturing(Auditor& audit, const EncounterCardData& card)
{
    const Outline& maturing = audit.OutlineOf(card)["MatureEffects"];
    // Being found is already the fault, hence the rule that never holds. The search goes to any
    // depth, so an effect inside a branch or an option is reported too.
    for (const Outline* step : maturing.Find(NeedingATarget))
        audit.Expect(false, card, "{} needs a target, and maturing and face-up effects get none", step->Type);
    for (const Outline* step : maturing.Find({"PlaceTokenEffect"}))
        audit.Expect((*step)["FreePlacementOfToken"].IsTrue(), card, "maturing has no target to put a token under");

    // An encounter turned on a chosen hunter does not know where it lay.
    const bool needsItsPlace = audit.OutlineOf(card)["EncounterEffects"].Contains(
        {"VampireCombatEncounterEffect", "NewVampireCombatEncounterEffect", "ReturnCardToTrailEncounterEffect",
         "PlaceTokenEffect"});
    audit.Expect(!needsItsPlace || !maturing.Contains({"ChooseHunterToResolveEncounterAgainstMatureEffect"}), card,
                 "its effects need a location, so it cannot mature against a chosen hunter");
}
}

void CheckEffects(Auditor& audit)
{
    for (const Definition* record : audit.Content.All<Definition>())
    {
        for (const Outline* part : audit.OutlineOf(*record).Descendants())
        {
            // Nested lists are descendants too, and each is checked by itself. A chooser therefore
            // cannot hand its answer to a reader inside a branch that follows it: both the branch
            // and the reader would be reported.
            if (part->Key.ends_with("Effects"))
                CheckHandovers(audit, *record, part->Parts);
            else if (part->Key == "Options")
                CheckOptions(audit, *record, part->Parts);
        }
    }
    for (const EncounterCardData* card : audit.Content.All<EncounterCardData>())
        CheckMaturing(audit, *card);
    CheckLastingFlags(audit);
}
}
