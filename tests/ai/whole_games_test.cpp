/*
 * Plays entire games by computer and checks that they end, replay and repeat exactly. A seed, a
 * set of rules and a save version determine a game, so a failure can be played again from the
 * values in its message. Most tests take the Outcome of PlayGame and then compare its Record, hand
 * it to people, or cut it short and let the computer finish.
 */
#include "actions/movement/hospital_actions.h"
#include "computer_game.h"
#include "reenactment.h"
#include "sim/batch.h"

namespace Crovask::Tests
{
using namespace Sim;

namespace
{
Outcome ComputerPlays(int seed, int saveVersion = PersistentGameState::CurrentSaveVersion)
{
    return PlayGame(TestContent().Setup(), {.Seed = seed, .Rules = AllOptionalRules, .SaveVersion = saveVersion});
}
}

// One group of games under the same save version and rules; the seeds run from 1 to Games.
struct Edition
{
    int SaveVersion;
    bool Advanced;
    int Games;
};

class ComputerGames : public testing::TestWithParam<Edition>
{};

TEST_P(ComputerGames, AllEndAndReplay)
{
    const Edition edition = GetParam();
    // One batch serves all seeds of the edition, so that Finished() can be compared with the
    // number of games at the end.
    Batch batch(TestContent().Setup());
    for (int seed = 1; seed <= edition.Games; ++seed)
    {
        const GameOptions options{.Seed = seed,
                                  .Rules = edition.Advanced ? AllOptionalRules : AdvancedRules{},
                                  .SaveVersion = edition.SaveVersion};
        // An empty result means that the game raised no problem; otherwise the text is printed
        // along with the seed.
        EXPECT_EQ(batch.Play(options), std::nullopt) << "seed " << seed;
    }
    EXPECT_EQ(batch.Finished(), edition.Games);
}

INSTANTIATE_TEST_SUITE_P(, ComputerGames,
                         testing::Values(Edition{30, false, 30}, Edition{30, true, 30}, Edition{29, true, 12},
                                         Edition{25, true, 12}, Edition{17, true, 12}, Edition{12, true, 12},
                                         Edition{5, true, 12}),
                         [](const testing::TestParamInfo<Edition>& info) {
                             // The name joins rules and version, because version 30 appears twice
                             // and test names must be unique within the suite.
                             return fmt::format("{}AtVersion{}", info.param.Advanced ? "Advanced" : "Basic",
                                                info.param.SaveVersion);
                         });

TEST(WholeGames, EitherSideCanWin)
{
    std::set<Ending> endings;
    // Stops as soon as both endings have been seen, so 50 is a limit and not the usual number of
    // games.
    for (int seed = 1; seed <= 50 && endings.size() < 2; ++seed)
        endings.insert(ComputerPlays(seed).End);
    // A set is sorted, so the order given here has to follow the order of the Ending values.
    EXPECT_THAT(endings, ElementsAre(Ending::HuntersWon, Ending::MorvaneWon));
}

// At this version an ambush waits in the log while a Long Night deals Morvane a card, and in this game both of them
// take him over his hand limit.
TEST(WholeGames, AWaitingAmbushDoesNotMakeMorvaneDiscardOneCardTwice)
{
    const Outcome played = ComputerPlays(15, 25);
    EXPECT_TRUE(played.IsFinished()) << played.Problem;
}

TEST(WholeGames, TheSameSeedGivesTheSameLogWhateverWasPlayedInBetween)
{
    const std::string first = ComputerPlays(7).Record.ToJson();
    // The game with seed 8 shows that the seed matters, and it lies between the two with seed 7 so
    // that anything left over from it would change the second log.
    EXPECT_NE(ComputerPlays(8).Record.ToJson(), first);
    EXPECT_EQ(ComputerPlays(7).Record.ToJson(), first);
}

TEST(WholeGames, PeopleOnThisDeviceOrElsewhereCanPlayTheVerySameGame)
{
    for (int seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        ReenactWithPeople(ComputerPlays(seed).Record.ToJson());
    }
}

TEST(WholeGames, TheComputerCanTakeOverAtAnyEntry)
{
    const Outcome played = ComputerPlays(3);
    ASSERT_TRUE(std::ranges::any_of(played.Record.ActionLog.Actions(), [](const auto& entry) {
        return IsA<MoveToHospitalAction>(*entry.Action);
    })) << "the cuts must include the steps of a return through hospital, which nobody is asked for";

    // Runs from keeping none of the entries to keeping all of them, so both ends are tried too.
    // The asserts stop at the first bad cut.
    for (int cut = 0; cut <= played.Record.ActionLog.Size(); ++cut)
    {
        const Outcome resumed = ReplayGame(TestContent().Setup(), played.Record, {.Cut = cut, .Finish = true});
        ASSERT_TRUE(resumed.IsFinished()) << "cut at " << cut << ": " << resumed.Problem;
        ASSERT_EQ(resumed.FirstMismatch, std::nullopt) << "cut at " << cut;
    }
}
}
