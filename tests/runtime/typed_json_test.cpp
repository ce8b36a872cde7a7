/*
 * Checks how described records are written to JSON, read back, fingerprinted and loaded as named
 * definitions. A type lists its members in Describe, and the writer, the reader and the store work
 * from that list, while Tool::Types ties the names in "$type" to classes. The first tests use Bag
 * as a saved object, whose reader skips unknown members; the DefinitionStore tests use Town and
 * River, where an unknown member is an error. Failures are checked by their message, which must
 * name the place as well as the reason.
 */
#include "runtime/definition_store.h"
#include "runtime/json_text.h"
#include "runtime/record_fingerprint.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::HasSubstr;
using testing::ThrowsMessage;

// Saves hold the number and definition files the name: Silver is 2 in the one and "Silver" in the
// other. Zero and 9 name no metal.
enum class Metal : std::uint8_t
{
    Iron = 1,
    Silver = 2
};

// Values are single bits to be combined, so a saved 3 reads as Cut and Dig. Definition files give
// a list of names instead. Pray lies far from the other two, so finding it by name cannot rest on
// the values being close together.
enum class Uses
{
    Cut = 1,
    Dig = 2,
    Pray = 1 << 28
};
CROVASK_FLAGS(Uses);

struct Tool : Record
{
    // Defined further down, after the types that it lists are complete.
    static const TypeTable& Types();
};

struct Knife : Tool
{
    void Describe(Archive& archive) override
    {
        archive.Member("Blade", Blade);
        archive.Member("GoodFor", GoodFor);
    }

    Metal Blade = Metal::Iron;
    // Starts with no bit set, which is valid for flags though no name stands for it; it is saved
    // as 0.
    Uses GoodFor{};
};

// Adds no members, so "$type" alone tells it from another tool in the text and in the fingerprint.
struct Rope : Tool
{};

/// Left out of the table.
struct Saw : Tool
{};

// Has no base class and stays an aggregate, which the designated initializers in the tests need.
// Its unique_ptr makes it movable but not copyable.
struct Bag
{
    void Describe(Archive& archive)
    {
        // The name that a text's "$type" is checked against. A text without "$type" is accepted,
        // but one with another name or an empty one is refused.
        archive.Type("Test.Bag");
        archive.Member("Label", Label);
        archive.Member("Weight", Weight);
        archive.Member("Tools", Tools);
        archive.Member("Spare", Spare);
        archive.Member("Picture", Picture);
        archive.Member("Corners", Corners);
    }

    std::string Label = "unlabelled";
    std::uint32_t Weight = 0;
    // Elements may be null here, and the null is saved and read back; the list in Town refuses it.
    std::vector<std::shared_ptr<Tool>> Tools;
    // The declared type narrows what may be read: a Rope is in the table, yet is refused here.
    std::unique_ptr<const Knife> Spare;
    Bytes Picture;
    // The length is fixed by the type, so a list of two elements is an error and is not cut short.
    std::array<int, 1> Corners{};
};

struct Town : Definition
{
    void Describe(Archive& archive) override
    {
        archive.Member("Roads", Roads);
        archive.Member("Sells", Sells);
    }

    // Read from an object whose keys are names of towns, and kept in the order of the text. The
    // pointers refer to records of the store and do not own them.
    std::vector<std::pair<const Town*, int>> Roads;
    std::vector<std::unique_ptr<Tool>> Sells;
};

// A second kind of definition, so that the tests can give a river and a town the same name.
struct River : Definition
{};

const TypeTable& Tool::Types()
{
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised. Definitions and tools share this one table; the place where a record is read
    // decides which of them fit.
    static const TypeTable types = [] {
        TypeTable table;
        table.Add<Knife>("Knife");
        table.Add<Rope>("Rope");
        table.Add<Town>("Town");
        table.Add<River>("River");
        return table;
    }();
    return types;
}

TEST(TypedJson, ASaveNamesEveryTypeAndReadsBack)
{
    // The label needs escapes for its quotes and newline while the ü stays as it is. The weight is
    // beyond a signed 32-bit integer. The four picture bytes make one full Base64 group, AP8Q, and
    // a padded one, IA==.
    Bag bag{.Label = "\"Zürich\"\n", .Weight = 4'000'000'000, .Picture = {0, 255, 16, 32}};
    bag.Tools = {std::make_shared<Knife>(), nullptr};
    const std::string text = WriteJson(bag, {.Indented = false});
    EXPECT_EQ(text,
              R"({"$type":"Test.Bag, Crovask","Label":"\"Zürich\"\n","Weight":4000000000,)"
              R"("Tools":{"$type":"List, Crovask","$values":[{"$type":"Knife, Crovask","Blade":1,"GoodFor":0},null]},)"
              R"("Spare":null,"Picture":"AP8QIA==","Corners":{"$type":"Array, Crovask","$values":[0]}})");
    // Bag has no equality operator, so the round trip is judged by writing the result again.
    EXPECT_EQ(WriteJson(ReadJson<Bag>(WriteJson(bag)), {.Indented = false}), text);
    EXPECT_EQ(ReadJson<Bag>(R"({"Unknown": 1})").Label, "unlabelled");
}

TEST(TypedJson, AClassOutsideTheTableIsNotWritten)
{
    Bag bag;
    // The Rope is listed and the Saw is not. Both compile as a Tool, so the gap shows when the
    // text is written, as an exception and not as a dropped element.
    bag.Tools = {std::make_shared<Rope>(), std::make_shared<Saw>()};
    EXPECT_THAT([&] { WriteJson(bag); }, ThrowsMessage<std::logic_error>(HasSubstr("The type Saw is not listed")));
}

/// The document is built as the library builds it: deep lists and objects whole, and a name given twice in its first
/// place with its last value.
TEST(TypedJson, ANameGivenTwiceKeepsItsFirstPlaceAndItsLastValue)
{
    // The later "b" replaces the earlier one whole but keeps its place before "a". Tools may be a
    // bare list or an object with "$values"; both forms are read here. The callback would be told
    // of a member that fails to read, and here any such call fails the test.
    const auto members = ReadJsonMembers<Bag>(
        R"({"b": {"Label": "first", "Tools": [{"$type": "Knife", "Blade": 2}, null, {"$type": "Rope"}]},
            "a": {"Weight": 7, "Weight": 8},
            "b": {"Label": "last", "Tools": {"$type": "List", "$values": [null, {"$type": "Knife", "GoodFor": 3}]}}})",
        {}, [](const std::string& name, const DataError& error) { ADD_FAILURE() << name << ": " << error.what(); });
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0].first, "b");
    EXPECT_EQ(members[0].second.Label, "last");
    ASSERT_EQ(members[0].second.Tools.size(), 2);
    // The saved 3 is 1 | 2.
    EXPECT_EQ(std::dynamic_pointer_cast<Knife>(members[0].second.Tools[1])->GoodFor, Uses::Cut | Uses::Dig);
    EXPECT_EQ(members[1].first, "a");
    EXPECT_EQ(members[1].second.Weight, 8);
}

TEST(TypedJson, HostileTextIsRefusedWithThePlace)
{
    // Pairs of a text and a part of the message it must bring. The range cases sit just outside a
    // 32-bit unsigned integer: -1 below it, and 4294967296 one above its largest value.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Label": "cut sho)", "parse error"},
        {std::string(100'000, '['), "nested too deeply"},
        {[] {
             std::string text = "{";
             // m0 to m4096 are 4097 members and "last" makes 4098. Bag would skip each of them as
             // unknown, so the refusal comes from their number.
             for (int member = 0; member <= 4096; ++member)
                 text += fmt::format(R"("m{}": 0,)", member);
             return text + R"("last": 0})";
         }(),
         "an object has too many members"},
        {"[]", "expected an object, found a list"},
        {R"({"$type": "Other, Crovask"})", "expected a Test.Bag, found a Other"},
        {R"({"$type": ""})", "expected a Test.Bag, found no \"$type\""},
        {"{\"Label\": \"B\xFF\xC3\x28\"}", "B\\xFF"},
        {R"({"Weight": -1})", "Weight: -1 is out of range"},
        {R"({"Weight": 4294967296})", "Weight: 4294967296 is out of range"},
        {R"({"Weight": 1e999})", "number overflow"},
        {R"({"Weight": "7"})", "Weight: expected a whole number, found the text \"7\""},
        {R"({"Weight": 1.5})", "Weight: expected a whole number, found the number 1.5"},
        {R"({"Label": {}})", "Label: expected a text, found an object"},
        {R"({"Tools": [{"$type": "Bomb"}]})", "Tools[0]: unknown type \"Bomb\""},
        {R"({"Tools": [{}]})", "Tools[0]: the member \"$type\" is missing"},
        {R"({"Tools": [null, {"$type": "Knife", "Blade": 9}]})", "Tools[1].Blade: 9 is not one of"},
        {R"({"Spare": {"$type": "Rope"}})", "Spare: expected a Knife, found a Rope"},
        {R"({"Picture": "no!!"})", "Picture: expected Base64"},
        {R"({"Corners": [1, 2]})", "Corners: expected 1 elements, found 2"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_THAT([&] { ReadJson<Bag>(text); }, ThrowsMessage<DataError>(HasSubstr(reason)));
}

TEST(TypedJson, AFingerprintTellsApartWhatTheSavedTextTellsApart)
{
    const auto bag = [](std::string label, std::uint32_t weight, std::vector<std::shared_ptr<Tool>> tools,
                        std::unique_ptr<const Knife> spare = nullptr) {
        // Moves throughout, as Spare cannot be copied. For the same reason the table below is
        // filled by push_back: an initializer list would have to copy its elements.
        return Bag{.Label = std::move(label), .Weight = weight, .Tools = std::move(tools), .Spare = std::move(spare)};
    };
    const auto silver = [] {
        auto knife = std::make_shared<Knife>();
        knife->Blade = Metal::Silver;
        return knife;
    };
    std::vector<Bag> bags;
    bags.push_back(bag("", 0, {}));
    bags.push_back(bag("a", 0, {}));
    bags.push_back(bag("ab", 0, {}));
    bags.push_back(bag("a", 1, {}));
    bags.push_back(bag("", 0, {nullptr}));
    bags.push_back(bag("", 0, {std::make_shared<Knife>()}));
    bags.push_back(bag("", 0, {std::make_shared<Rope>()}));
    bags.push_back(bag("", 0, {silver()}));
    bags.push_back(bag("", 0, {std::make_shared<Knife>(), nullptr}));
    bags.push_back(bag("", 0, {nullptr, std::make_shared<Knife>()}));
    bags.push_back(bag("", 0, {}, std::make_unique<Knife>()));
    // Equal to the first of the table, made apart from it.
    bags.push_back(bag("", 0, {}));
    // Equal in content to the earlier silver bag but holding another Knife object, so a
    // fingerprint that took in the pointer would fail here.
    bags.push_back(bag("", 0, {silver()}));

    // Reused for all pairs, so WriteFingerprint has to replace what the string held and not append
    // to it.
    std::string one;
    std::string other;
    for (const Bag& left : bags)
    {
        for (const Bag& right : bags)
        {
            WriteFingerprint(one, left);
            WriteFingerprint(other, right);
            // The saved text is the measure: two fingerprints must be equal exactly when the texts
            // are. The pairs include each bag with itself.
            EXPECT_EQ(one == other, WriteJson(left) == WriteJson(right)) << WriteJson(left) << WriteJson(right);
            EXPECT_EQ(MatchesFingerprint(one, right), one == other) << WriteJson(left) << WriteJson(right);
        }
    }
}

TEST(DefinitionStore, RecordsNameEachOtherAcrossFilesAndKinds)
{
    // Oak names Yew, which stands in the later file, so references can be resolved only once both
    // files are read. Ash is a river in one file and a town in the other; Roads asks for a Town
    // and gets that one.
    const DataFile files[] = {
        {"a.json",
         R"([{"$type": "River", "Name": "Ash"}, {"$type": "Town", "Name": "Oak", "Roads": {"Yew": 3, "Ash": 5},
                        "Sells": [{"$type": "Knife", "Blade": "Silver", "GoodFor": ["Cut", "Pray"]}]}])"},
        {"b.json", R"([{"$type": "Town", "Name": "Ash"}, {"$type": "Town", "Name": "Yew"}])"}};
    const DefinitionStore store(Tool::Types(), files);

    // The towns stand in the order of the files, Oak, Ash, Yew, which makes Ash the one at index 1
    // below.
    const Town& oak = store.Get<Town>("Oak");
    EXPECT_THAT(oak.Roads,
                testing::ElementsAre(std::pair(store.Find<Town>("Yew"), 3), std::pair(store.All<Town>()[1], 5)));
    // Casting to a reference throws if the tool is not a Knife, where a pointer cast would give
    // null.
    const auto& knife = dynamic_cast<const Knife&>(*oak.Sells.at(0));
    EXPECT_EQ(EnumName(knife.Blade), "Silver");
    EXPECT_EQ(knife.GoodFor, Uses::Cut | Uses::Pray);
}

TEST(DefinitionStore, BadDataIsRefusedWithFilePlaceAndReason)
{
    // The members are those of a record named Oak, added after the rivers Ash and Oak. A River is
    // therefore a duplicate, while a Town may share the name. Knife is in the table but is no
    // Definition, so at the top level it counts as unknown.
    const std::pair<std::string, std::string> cases[] = {
        {R"("$type": "Castle")", "unknown type \"Castle\""},
        {R"("$type": "Knife")", "unknown type \"Knife\""},
        {R"("$type": "River")", "another River has this name"},
        {R"("$type": "Town", "Raods": {})", "unknown member \"Raods\""},
        {R"("$type": "Town", "Roads": {"Elm": 1})", "Roads: there is no Town named \"Elm\""},
        {R"("$type": "Town", "Roads": {"Ash": 1})", "Roads: \"Ash\" is a River, not a Town"},
        {R"("$type": "Town", "Sells": [null])", "Sells[0]: a list may not hold null"},
        {R"("$type": "Town", "Sells": [{"$type": "Knife", "Blade": "Tin"}])",
         "Sells[0].Blade: \"Tin\" is not one of Iron, Silver"},
    };
    for (const auto& [members, reason] : cases)
    {
        const DataFile files[] = {
            {"a.json", R"([{"$type": "River", "Name": "Ash"}, {"$type": "River", "Name": "Oak"}])"},
            {"b.json", R"([{"Name": "Oak", )" + members + "}]"}};
        // Given a plain string, the matcher compares the whole message, so the file, the record
        // and the path must be exact.
        EXPECT_THAT([&] { DefinitionStore(Tool::Types(), files); },
                    ThrowsMessage<DataError>("b.json: \"Oak\": " + reason));
    }
}
}
}
