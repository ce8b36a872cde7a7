/*
 * Builds GameContent from the small test rule set, first as it is and then with one thing broken
 * at a time, and checks the exact complaint. RefusalOf turns a failed load into its message, so
 * each table row needs only a bad input and the text expected. Bad cards are added as an extra
 * file, while clashes between records are made by editing the text of setup.json.
 */
#include "cards/card.h"
#include "content/game_content.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Core;
using testing::HasSubstr;

std::vector<DataFile> TestFiles()
{
    return ReadDataFiles(TestDataFolder() / "rules");
}

// Only DataError is turned into text; another exception escapes and fails the test. A load that
// succeeds gives "accepted", which matches no expected reason and shows up plainly in the failure
// output.
std::string RefusalOf(const std::vector<DataFile>& files)
{
    try
    {
        const GameContent content(files);
    }
    catch (const DataError& error)
    {
        return error.what();
    }
    return "accepted";
}

TEST(GameContent, JoinsRecordsAcrossFilesInAnyOrder)
{
    std::vector<DataFile> files = TestFiles();
    std::ranges::reverse(files);
    const GameContent content(files);

    // Compares the address of the card as well as its 6 copies: the repository must point at the
    // very record that Get returns, not at an equal one.
    EXPECT_EQ(content.Repository().ItemCards.front(), std::pair(&content.Get<ItemCardData>("Trinket"), 6));
    EXPECT_EQ(content.Get<LocationCardData>("Port").MetaData, content.Map().Locations.front());
    EXPECT_EQ(content.Setup().DefaultLocations[3], &content.Get<LocationData>("Abbey"));
}

TEST(GameContent, RefusesABadCardWithTheFileThePlaceAndTheReason)
{
    // The first string is pasted in right after "$type":, so it starts with a type name and may go
    // on with further members. The second row becomes {"Name": "Odd", "$type": "ItemCardData",
    // "IsWepon": true}.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"("SpellData")", R"(unknown type "SpellData")"},
        {R"("ItemCardData", "IsWepon": true)", R"(unknown member "IsWepon")"},
        {R"("EncounterCardData", "MatureEffects": [{"$type": "ExplodeEffect"}])",
         R"(MatureEffects[0]: unknown type "ExplodeEffect")"},
        {R"("EncounterCardData", "MatureEffects": [{"$type": "InCombatUsableCondition"}])",
         R"(MatureEffects[0]: unknown type "InCombatUsableCondition")"},
        {R"("EncounterCardData", "MatureEffects": [{"$type": "CardResolveEffectCondition"}])",
         R"(MatureEffects[0]: the member "ConditionParams" is missing)"},
        {R"("EventCardData", "ResolveEffects": [{"ResolveEffects": [
            {"$type": "DamageTargetsEffect", "Damage": "2"}]}])",
         "ResolveEffects[0].ResolveEffects[0].Damage: expected a whole number"},
        {R"("EventCardData", "ResolveEffects": [{"PlayTriggers": ["Noon"]}])",
         R"(ResolveEffects[0].PlayTriggers: "Noon")"},
        {R"("ItemCombatCardData", "OnPlayStatusEffect": "Asleep")",
         R"(OnPlayStatusEffect: there is no CombatStatusEffect named "Asleep")"},
        {R"("LocationCardData", "MetaData": "Trinket")",
         R"(MetaData: "Trinket" is a ItemCardData, not a LocationData)"},
        {R"("VampireEncounterCardData")", "StartingHealth: must be above 0"},
        {R"("PowerCardData")", "PowerCardFlag: expected exactly one kind"},
    };
    for (const auto& [typeAndMembers, reason] : cases)
    {
        std::vector<DataFile> files = TestFiles();
        // Doubled braces are literal ones to fmt; the single pair takes the row's text.
        files.push_back({"new/odd.json", fmt::format(R"([{{"Name": "Odd", "$type": {}}}])", typeAndMembers)});
        EXPECT_THAT(RefusalOf(files), HasSubstr(fmt::format(R"(new/odd.json: "Odd": {})", reason)));
    }
}

TEST(GameContent, RefusesRecordsThatDoNotFitTogether)
{
    // Each row holds the text to find in setup.json, its replacement and the reason expected.
    // Dropping "East Sea" from the end of a list, for instance, leaves 18 cards for 19 locations.
    const std::array<std::string_view, 3> cases[] = {
        {R"("Port", "Market", "Abbey")", R"("Market", "Port", "Abbey")",
         R"("Cards": LocationCards[0]: expected the card of "Port")"},
        {R"(, "East Sea"])", "]", R"("Cards": LocationCards: 18 cards for 19 locations)"},
        {R"("Quillane", "Morvane")", R"("Morvane", "Quillane")",
         R"("Cards": CharacterSheets[3]: the four hunters come first)"},
        {R"("Feed": 1)", R"("Feed": 2)", R"("Cards": PowerCards.Feed: a power card has at most one copy)"},
        {R"("Dogs": 2)", R"("Dogs": -2)", R"("Cards": ItemCards.Dogs: a number of copies cannot be negative)"},
        {R"("Junction", "Abbey"])", R"("Junction", "West Sea"])",
         R"("Test Game": DefaultLocations: each hunter needs a city)"},
        {R"("Punch": 1)", R"("Dogs": 1)", R"("Test Game": DefaultHunterCombatCards: "Dogs" is no combat card)"},
    };
    for (const auto& [from, to, reason] : cases)
    {
        std::vector<DataFile> files = TestFiles();
        // A reference into the list, so the edit reaches the files loaded below. The text to find
        // must occur in setup.json, or replace throws out_of_range; only its first occurrence is
        // changed.
        std::string& text = std::ranges::find(files, "setup.json", &DataFile::Name)->Text;
        text.replace(text.find(from), from.size(), to);
        EXPECT_THAT(RefusalOf(files), HasSubstr(fmt::format("setup.json: {}", reason)));
    }
}

TEST(GameContent, NeedsExactlyOneSetUp)
{
    EXPECT_EQ(RefusalOf({}), "The content has no GameSetupData");

    std::vector<DataFile> files = TestFiles();
    // The twin names a repository and a map that exist, so the refusal is about there being a
    // second set-up and not about a broken link.
    files.push_back({"twin.json", R"([{"$type": "GameSetupData", "Name": "Twin", "Repo": "Cards", "Map": "Test Map",
        "DefaultLocations": ["Port", "Port", "Port", "Port"], "DefaultHunterCombatCards": {},
        "HunterDifficultyRepository": "Hunters", "MorvaneDifficultyRepository": "Morvane"}])"});
    EXPECT_EQ(RefusalOf(files), R"(twin.json: "Twin": the content has another GameSetupData)");
}
}
}
