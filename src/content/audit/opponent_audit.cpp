/*
 * Checks the computer players: the strategies of each difficulty, the curves that weigh them, and
 * the chat lines of each character. CheckSide walks every objective of every difficulty and leaves
 * the verdict to the function for that side, as hunters and Morvane need different fallbacks. The
 * curves are looked for in all records, not only in difficulties. Strategies and weights are known
 * by their type names, so those strings must keep up with the classes.
 */
#include "ai/chat/messages.h"
#include "ai/framework/difficulty.h"
#include "content/audit/auditor.h"
#include "state/players/character_sheet.h"

#include <algorithm>
#include <charconv>

namespace Crovask::Audit
{
using namespace Core;

namespace
{
constexpr std::string_view Powers[] = {"DarkCall", "Feed", "Hide", "Misdirect", "WolfForm"};

/// Above this, a hunter would rather pass than do something that is only a little useful.
constexpr double MostForPassing = 0.05;

/// Read without the locale, which the game may have set to one with a decimal comma.
bool IsTiny(const Outline& weight)
{
    const std::string& text = weight["Value"].Text;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // Only a constant can be tiny; a weight of another type fails whatever its Value. The limit is
    // included, so 0.05 passes and 0.06 does not.
    return weight.Is({"DataConstant"}) && value <= MostForPassing;
}

void CheckHunterStrategies(Auditor& audit, const AI::Difficulty& difficulty, const Outline& strategies)
{
    audit.Expect(strategies.Parts.front().Is({"Pass"}), difficulty,
                 "a hunter must list Pass first: the first strategy is taken when nothing scores");
    for (const Outline& strategy : strategies.Parts)
    {
        if (strategy.Is({"Pass"}))
        {
            audit.Expect(std::ranges::all_of(strategy["Weights"].Parts, IsTiny), difficulty,
                         "Pass may weigh no more than a constant {}, or hunters idle", MostForPassing);
        }
    }
}

void CheckMorvaneStrategies(Auditor& audit, const AI::Difficulty& difficulty, const Outline& strategies)
{
    audit.Expect(strategies.Parts.front().Is({"Move"}), difficulty, "Morvane must list Move first");
    audit.Expect(!strategies.Contains({"Trade", "EmptyFallback", "Pass"}), difficulty,
                 "Morvane can never play Trade, EmptyFallback or Pass");
    for (const std::string_view power : Powers)
    {
        const std::string type = fmt::format("UsePowerCard{}", power);
        // For Hide this asks for a strategy UsePowerCardHide whose one weight is
        // UsePowerCardHideData. A second weight of any kind disqualifies it.
        const auto hasOnlyItsWeight = [&](const Outline& strategy) {
            const std::vector<Outline>& weights = strategy["Weights"].Parts;
            return strategy.Type == type && weights.size() == 1 && weights.front().Type == type + "Data";
        };
        audit.Expect(std::ranges::any_of(strategies.Parts, hasOnlyItsWeight), difficulty,
                     "a cornered Morvane needs {0}, weighted by {0}Data alone", type);
    }
}

void CheckSide(Auditor& audit, const AI::DifficultyRepository& side,
               void (*check)(Auditor&, const AI::Difficulty&, const Outline&))
{
    for (const AI::Difficulty* difficulty : side.Difficulties)
    {
        // Each objective is held to the rules by itself, so a strategy missing from one is
        // reported even if another has it.
        for (const Outline& objective : audit.OutlineOf(*difficulty)["Objectives"].Parts)
            check(audit, *difficulty, objective["Strategies"]);
    }
}

void CheckChat(Auditor& audit, const CharacterSheetData& sheet, Names contexts)
{
    // Chat lines are found by the name of the character sheet, so the two records must be named
    // alike. Without a match, each context is reported separately.
    const auto* lines = audit.Content.Definitions().Find<AI::Chat::CharacterMessageRepository>(sheet.Name);
    for (const std::string_view context : contexts)
    {
        audit.Expect(lines && !audit.OutlineOf(*lines)["MessageRepositories"][context]["Messages"].Parts.empty(), sheet,
                     "it has no chat line for \"{}\"", context);
    }
}
}

void CheckOpponents(Auditor& audit)
{
    CheckSide(audit, *audit.Content.Setup().HunterDifficultyRepository, CheckHunterStrategies);
    CheckSide(audit, *audit.Content.Setup().MorvaneDifficultyRepository, CheckMorvaneStrategies);

    const Names steppedCurves = {"DespairDataCurve", "InfluenceDataCurve", "SpecificCharacterHealthDataCurve"};
    for (const Definition* record : audit.Content.All<Definition>())
    {
        for (const Outline* curve : audit.OutlineOf(*record).Find(steppedCurves))
            audit.Expect(false, *record, "avoid {}: its input is only ever 0 or 1", curve->Type);
    }

    for (const auto* sheet : audit.Content.All<HunterCharacterSheetData>())
        CheckChat(audit, *sheet, {"general-day", "general-night", "action-move"});
    for (const auto* sheet : audit.Content.All<MorvaneCharacterSheetData>())
        CheckChat(audit, *sheet, {"general", "action-move"});
}
}
