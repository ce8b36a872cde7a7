/*
 * Pins down how references to cards compare, convert, survive a save and find their cards. Two
 * things are kept apart throughout: equality, which asks whether the same card is meant, and the
 * exact kind, which a reference carries along. Only the lookup test builds a Scenario, because a
 * card's data and the bounds of its index belong to a game state.
 */
#include "cards/card_fixtures.h"

namespace Crovask::Tests
{
namespace
{
TEST(CardRef, KeepsItsExactKindThroughCopiesAndSaves)
{
    const CardRefs refs{EventCardRef(1),
                        ItemCardRef(1),
                        LocationCardRef(1),
                        PowerCardRef(2),
                        EncounterCardRef(1),
                        RailTicketRef(1),
                        VampireEncounterCardRef(2),
                        MorvaneCombatCardRef(),
                        EncounterAndLocationRef(3, 4)};
    const auto read = ReadJson<CardRefs>(WriteJson(refs));

    ASSERT_EQ(read, refs);
    // Equality cannot tell LocationCardRef(2) from PowerCardRef(2), so the kinds need a check of
    // their own.
    for (std::size_t i = 0; i < refs.size(); ++i)
        EXPECT_EQ(read[i].Kind(), refs[i].Kind());
    EXPECT_EQ(read.back().To<EncounterAndLocationRef>().Location(), LocationCardRef(4));
    // A power card may stand where a location is asked for, but not the other way round, which
    // throws.
    EXPECT_TRUE(ReadJson<LocationCardRef>(WriteJson(PowerCardRef(2))).Is<PowerCardRef>());
}

TEST(CardRef, IsEqualToAnyReferenceToTheSameCard)
{
    EXPECT_EQ(LocationCardRef(7), PowerCardRef(7));
    EXPECT_EQ(EncounterCardRef(7), EncounterAndLocationRef(7, 1).WithoutLocation());
    EXPECT_NE(CardRef(EventCardRef(7)), CardRef(ItemCardRef(7)));
    EXPECT_NE(EncounterAndLocationRef(7, 1), EncounterAndLocationRef(7, 2));
    EXPECT_FALSE(LocationCardRef(7).As<PowerCardRef>());
}

TEST(CardRef, ASaveCannotPassOneKindOffAsAnother)
{
    EXPECT_THAT([] { ReadJson<EventCardRef>(WriteJson(ItemCardRef(1))); }, FailsWith("found a ItemCardRef"));
    EXPECT_THAT([] { ReadJson<PowerCardRef>(WriteJson(LocationCardRef(1))); }, FailsWith("expected a PowerCardRef"));
    EXPECT_THROW(ReadJson<CardRef>(R"({"$type": "Crovask.Core.Hideout", "ID": 1})"), DataError);
}

TEST(CardRef, FindsTheNullCardButNoCardThatTheGameLacks)
{
    Scenario game;
    const GameState& state = game.State();
    EXPECT_TRUE(ItemCardRef().GetCard(state).IsNull());
    EXPECT_EQ(ItemCardRef().GetNameKey(state), "Null");
    EXPECT_FALSE(EventCardRef().IsUsable(state.PlayerAt(0), state, game.Controller(), EventPlayTriggers::None));

    EXPECT_THAT([&] { ItemCardRef().Data(state); }, FailsWith("no definition"));
    // -1 is out of range and not a spelling of the null card; Count() below is the first number
    // past the end.
    EXPECT_THAT([&] { ItemCardRef(-1).GetCard(state); }, FailsWith("out of range"));
    EXPECT_THAT([&] { EventCardRef(state.EventCards.Index.Count()).GetCard(state); }, FailsWith("out of range"));
    EXPECT_THAT([&] { EncounterAndLocationRef(0, 0).GetNameKey(state); }, FailsWith("two cards"));
}

TEST(CardRef, APickMayBeShortOrDeclinedButNotGreedyOrForeign)
{
    // With a limit of 2, {8, 3} passes in whatever order, while {3, 5, 8} is one too many, {3, 3}
    // repeats a card and 4 was not offered.
    const std::vector offered{5, 3, 8};
    for (const std::vector<int>& pick : {std::vector<int>{}, {NullCardID}, {8}, {8, 3}})
        EXPECT_TRUE(IsPickFrom(pick, offered, 2)) << testing::PrintToString(pick);
    for (const std::vector<int>& pick : {std::vector{4}, {3, 3}, {3, 5, 8}})
        EXPECT_FALSE(IsPickFrom(pick, offered, 2)) << testing::PrintToString(pick);
}
}
}
