/*
 * Holds the shipped rules and English texts against the content audit, from both sides. The data
 * as shipped must yield no findings, while a copy with one planted mistake must yield the finding
 * that names it. Missing texts are tried the same way, by erasing one key at a time. Two further
 * tests look past the audit: one asks for flavour text on cards, the other scans the rule sources
 * for text keys that the audit's own list has to contain. All of it reads from the asset folder
 * and the source tree beside it.
 */
#include "cards/definitions/location_card_data.h"
#include "cards/definitions/rail_ticket_data.h"
#include "content/audit/content_audit.h"
#include "content/audit/rule_text_keys.h"
#include "content/game_content.h"
#include "runtime/archive.h"
#include "runtime/files.h"
#include "state/players/character_sheet.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

#include <regex>

namespace Crovask::Tests
{
namespace
{
using namespace Core;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

Texts English()
{
    return ReadTexts(AssetFolder() / "locale/en");
}

/// One slip of the pen in the shipped data: the first `Right` after the start of a record becomes `Wrong`.
struct Slip
{
    // The name of the data file without its ".json".
    std::string File;
    // The value of the record's "Name" member, which marks where the search for Right begins.
    std::string Record;
    // Literal JSON text, so spacing and quotes must match the data file exactly.
    std::string Right;
    // May be empty, which cuts Right out of the record. To insert something, it repeats Right with
    // the addition beside it.
    std::string Wrong;
    // Part of the message that the audit must give. A fragment is enough, since it is matched as a
    // substring.
    std::string Finding;
};

// A slip has to leave data that still loads, because an exception from GameContent would end the
// test before the audit is asked. Apart from that, each row breaks one rule: putting Paris in
// place of London in Isles, for example, leaves Paris in two regions.
const Slip Slips[] = {
    {"map", "Europe", R"("MaxMoves": 1)", R"("MaxMoves": 3)", "MaxMoves must be 1"},
    {"map", "Bristol", R"("DisplayID": 2)", R"("DisplayID": 1)", "DisplayID is not unique"},
    {"map", "Isles", R"("London")", R"("North Sea")", "a sea must be in no region"},
    {"map", "Isles", R"("London")", R"("Paris")", "it is in 2 regions"},
    {"map", "Europe", R"("Bristol", "Type": "Road")", R"("Bristol", "Type": "RailYellow")", "no road beside it"},
    {"characters", "Morvane", R"("MaxNodeTrailCount": 6)", R"("MaxNodeTrailCount": 5)", "MaxNodeTrailCount"},
    {"characters", "Morvane", "character_name_morvane", "character_name_nameless", "exactly once"},
    {"characters", "Morvane", R"("MapPiece")", R"("FlavourText": "Localised.", "MapPiece")",
     "no text for \"card_flavour_Morvane\""},
    {"setup", "Crovask", R"("Punch": 1, "Dodge": 1, )", "", "two default combat cards"},
    {"setup", "Crovask", R"("New Vampire", )", "", "VampireEncounterCards is wrong"},
    {"characters", "Ostrevan", R"("MaxItemCardHand": 5)", R"("MaxItemCardHand": 50)", "ItemCards could run out"},
    {"cards/hunter_events", "Renewed Vigor", R"("Day": 2)", R"("Morvane": 2)", "active in Morvane's phase"},
    {"cards/morvane_events", "Darkness Returns", R"("Dusk")", R"("Day")", "that it does not skip"},
    {"cards/hunter_events", "Hired Scouts", "RevealTargetCitiesEventEffect", "CancelCombatEventEffect",
     "between a chooser"},
    {"cards/hunter_events", "Lucky Find", R"(["Immediately"])", R"(["Immediately", "AsAction"])", "cost an action"},
    {"cards/hunter_events", "Hypnosis", "card_choice_immediately", "card_choice_ally", "card_choice_immediately"},
    {"cards/hunter_events", "Good Luck", R"("card_choice_draw_item",)",
     R"("card_choice_draw_item", "Conditions": [{ "$type": "InCombatUsableCondition" }],)",
     "option without conditions"},
    {"cards/hunter_events", "Good Luck", R"("TokenExistsUsableCondition", "Token": "Roadblock")",
     R"("InCombatUsableCondition")", "needs a TokenExistsUsableCondition"},
    {"cards/morvane_events", "False Tip", R"("IsFalseTipPrevented": false)", R"("IsFalseTipPrevented": true)",
     "no card clears it"},
    {"cards/items", "Dogs", R"("DiscardSpecificItemCardEventEffect", "ItemToDiscard": "Dogs")",
     R"("PreventEncounterEventEffect")", "must discard itself"},
    {"cards/encounters", "Wolves", "RegionWideMatureEffect", "BatsEncounterEffect", "needs a target"},
    {"cards/powers", "Wolf Form", R"("SaveVersionCutoff": 10)", R"("SaveVersionCutoff": 31)", "moves twice"},
    {"cards/powers", "Feed", "IsOnLandRestriction", "MisdirectRestriction", "only Misdirect"},
    {"cards/powers", "Hide", "RevealPreviousLocationOnTrail", "RevealSelfOnTrail", "would never end"},
    {"cards/morvane_combat", "Claws", R"(["Claws"])", "[]", "without an icon"},
    {"cards/morvane_combat", "Escape as Bat", R"("Heuristic": "Escape as Bat")", R"("Heuristic": "Claws")",
     "must multiply"},
    {"cards/items", "Knife", "bowie-knife", "revolver", "an emblem of its own"},
    {"computer/difficulties", "Bloodhound", R"("Pass")", R"("Rest")", "list Pass first"},
    {"computer/difficulties", "Zealot", R"("Value": 0.01)", R"("Value": 0.6)", "hunters idle"},
    {"cards/powers", "Feed", R"(["Feed"])", R"(["Hide"])", "2 power cards stand for Hide"},
    {"computer/difficulties", "Old Fox", "UsePowerCardFeedData", "UsePowerCardWolfFormData",
     "UsePowerCardFeedData alone"},
    {"computer/difficulties", "Old Fox", R"("HealthDataCurve")", R"("DespairDataCurve")", "only ever 0 or 1"},
    {"computer/chat", "Quillane", "general-night", "midnight", "no chat line"},
    {"cards/morvane_events", "Seduction", "card_choice_resist", "card_choice_resits",
     "no text for \"card_choice_resits\""},
};

// Reads the files afresh for each slip, so slips do not add up. A row that no longer fits the data
// throws instead of passing unnoticed: an unknown file makes at() throw, and a record or Right
// that is not found ends as npos, which replace() rejects.
GameContent ContentWith(const Slip& slip)
{
    std::vector<DataFile> files = ReadDataFiles(AssetFolder() / "rules");
    std::string& text = files.at(std::ranges::find(files, slip.File + ".json", &DataFile::Name) - files.begin()).Text;
    const std::size_t record = text.find(fmt::format(R"("Name": "{}")", slip.Record));
    // The search does not stop at the end of the record, so Right must occur within the record for
    // the slip to land there.
    text.replace(text.find(slip.Right, record), slip.Right.size(), slip.Wrong);
    return GameContent(files);
}

TEST(ContentAudit, FindsNothingInWhatWeShip)
{
    EXPECT_THAT(AuditContent(GameContent(AssetFolder() / "rules"), English()), IsEmpty());
}

TEST(ContentAudit, CatchesSlipsThatWouldBreakAGame)
{
    // Slips change only the rules, so one reading of the texts serves them all.
    const Texts texts = English();
    for (const Slip& slip : Slips)
    {
        SCOPED_TRACE(slip.Record + ": " + slip.Wrong);
        // One slip may upset several rules at once, so other findings are allowed beside the
        // expected one.
        EXPECT_THAT(AuditContent(ContentWith(slip), texts), Contains(HasSubstr(slip.Finding)));
    }
}

TEST(ContentAudit, MissesNoKindOfText)
{
    const GameContent content(AssetFolder() / "rules");
    // One key for each kind of text, so that a kind the audit forgot to look up shows as a missing
    // exception.
    for (const std::string key :
         {"card_name_Paris", "power_card_name_Feed", "card_desc_Rifle", "card_flavour_Rifle", "card_flavour_Feed",
          "card_flavour_Claws", "card_encounter_Rats", "card_mature_Rats", "card_flavour_Rats", "region_Iberia",
          "character_desc_pelloway", "status_warded", "chat_morvane_move_1", "ui_no_ambush"})
    {
        // A fresh copy for each key, so that exactly one text is missing and the error must name
        // that one.
        Texts texts = English();
        texts.erase(key);
        EXPECT_THAT([&] { RequireSoundContent(content, texts); }, testing::ThrowsMessage<DataError>(HasSubstr(key)));
    }
}

TEST(ContentAudit, GivesEveryCardThatIsPlayedALineOfFlavour)
{
    const GameContent content(AssetFolder() / "rules");
    for (const CardData* card : content.All<CardData>())
    {
        // A card that is both a location card and a power card is played like any other power, so
        // it is not excused as a place.
        const bool isPlace = dynamic_cast<const LocationCardData*>(card) && !dynamic_cast<const PowerCardData*>(card);
        if (!isPlace && !dynamic_cast<const RailTicketData*>(card) && !dynamic_cast<const CharacterSheetData*>(card))
            EXPECT_FALSE(card->FlavourText.empty()) << card->Name;
    }
}

TEST(ContentAudit, KnowsEveryKeyThatTheRulesSpellOut)
{
    // Matches a whole quoted literal such as "card_choice_resist" and captures it without the
    // quotes. A prefix such as "card_name_" does not match, because the last character must be a
    // letter, so keys completed at run time are passed over. The raw string needs its own
    // delimiter since the pattern itself contains a closing bracket followed by a quote.
    const std::regex key(R"re("([a-z]+_[a-z]+[A-Za-z_ ]*[A-Za-z])")re");
    for (const char* folder : {"state", "cards", "controller", "actions", "effects", "ai"})
    {
        // Needs the source folders next to the assets; if one is missing, the iterator throws and
        // the test fails.
        for (const auto& file : std::filesystem::recursive_directory_iterator(AssetFolder() / "../src" / folder))
        {
            if (file.path().extension() != ".cpp")
                continue;
            // Kept in a named variable because the regex iterators point into this string for as
            // long as the loop runs.
            const std::string source = ReadFile(file.path());
            for (std::sregex_iterator found(source.begin(), source.end(), key), end; found != end; ++found)
                EXPECT_THAT(Audit::RuleTextKeys, Contains(found->str(1))) << file.path();
        }
    }
}
}
}
