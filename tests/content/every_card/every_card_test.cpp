/*
 * Turns the rows of six card tables into one parameterised GoogleTest suite, with a test for each
 * row, and checks that the tables name exactly the cards found in the shipped rules. AllCases
 * feeds both checks, so a table that is left out of its list is neither run nor counted as tested.
 * A row plays on a CardTable built for that row alone.
 */
#include "content/every_card/card_table.h"

#include "cards/definitions/combat_card_data.h"
#include "cards/definitions/encounter_card_data.h"
#include "cards/definitions/event_card_data.h"
#include "cards/definitions/location_card_data.h"
#include "content/game_content.h"
#include "support/test_folders.h"

#include <cctype>
#include <set>

namespace Crovask::Tests
{
void PrintTo(const CardCase& row, std::ostream* out)
{
    *out << row.Card;
}

namespace
{
CardCases AllCases()
{
    CardCases all;
    for (const auto table :
         {CombatCardCases, EncounterCases, HunterEventCases, ItemCases, MorvaneEventCases, PowerCases})
        std::ranges::copy(table(), std::back_inserter(all));
    return all;
}

std::string TestName(const testing::TestParamInfo<CardCase>& row)
{
    std::string name = row.param.Card;
    // GoogleTest takes only letters, digits and underscores in these names, so "Morvane's Brides"
    // becomes MorvanesBrides.
    std::erase_if(name, [](unsigned char letter) { return !std::isalnum(letter); });
    return name + "_" + row.param.Promise;
}

using EveryCard = testing::TestWithParam<CardCase>;

TEST_P(EveryCard, DoesWhatItSays)
{
    CardTable game;
    GetParam().Play(game);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryCard, testing::ValuesIn(AllCases()), TestName);

template <class... Kinds>
std::set<std::string> NamesOf(const GameContent& content)
{
    std::set<std::string> names;
    (std::ranges::for_each(content.All<Kinds>(), [&](const CardData* card) { names.insert(card->Name); }), ...);
    return names;
}

TEST(ShippedCards, AreAllInTheTable)
{
    const GameContent content(AssetFolder() / "rules");
    std::set<std::string> tested;
    // A card may have several rows; the set keeps its name once.
    for (const CardCase& row : AllCases())
        tested.insert(row.Card);
    const auto shipped =
        NamesOf<EventCardData, ItemCardData, EncounterCardData, MorvaneCombatCardData, PowerCardData>(content);
    EXPECT_THAT(tested, testing::ContainerEq(shipped));
}
}
}
