/*
 * Plays whole games on the shipped rules and replays stored saves against them. PlayGames runs
 * seeded games and fails on any problem that a game reports; ExpectAFairFight then judges the
 * totals. Replay does the same for one save, and its Outcome tells how the game ended.
 */
#include "content/game_content.h"
#include "runtime/files.h"
#include "sim/batch.h"
#include "state/game_state.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Sim;

const Core::GameSetupData& Shipped()
{
    // Loaded once and kept to the end of the process, since the set-up returned by reference
    // belongs to this content.
    static const GameContent content(AssetFolder() / "rules");
    return content.Setup();
}

/// Every game must finish, and replay with the same hashes.
Batch PlayGames(int count, GameOptions options)
{
    Batch batch(Shipped());
    // The seed in the options is itself the loop counter, so seeds 1 to count are played and a
    // failure can be repeated from the seed it prints.
    for (options.Seed = 1; options.Seed <= count; ++options.Seed)
        EXPECT_EQ(batch.Play(options), std::nullopt) << "seed " << options.Seed;
    return batch;
}

void ExpectAFairFight(const Batch& batch)
{
    // Of 150 games each side must win at least 30.
    EXPECT_GE(std::min(batch.HunterWins, batch.MorvaneWins), batch.Games / 5) << batch.ToJson();
    EXPECT_THAT(batch.MedianDays(), testing::AllOf(testing::Ge(10), testing::Le(25)));
}

Outcome Replay(const std::string& save, const ReplayPlan& plan = {})
{
    const std::string text = ReadFile(TestDataFolder() / "saves" / save);
    Outcome outcome = ReplayGame(Shipped(), Core::PersistentGameState::FromJson(text), plan);
    EXPECT_EQ(outcome.FirstMismatch, std::nullopt) << save;
    EXPECT_EQ(outcome.Problem, "") << save;
    return outcome;
}

TEST(ShippedGames, AreFairWithTheBasicRules)
{
    ExpectAFairFight(PlayGames(150, {}));
}

TEST(ShippedGames, AreFairWithEveryOptionalRule)
{
    ExpectAFairFight(PlayGames(150, {.Rules = AllOptionalRules}));
}

TEST(ShippedGames, PlayUnderTheRulesOfOlderSaves)
{
    for (const int version : {5, 12, 25, 29})
    {
        SCOPED_TRACE(version);
        // The totals are dropped on purpose: few games say little about balance, and PlayGames
        // already checks each one.
        PlayGames(15, {.Rules = AllOptionalRules, .SaveVersion = version});
    }
}

TEST(ShippedGames, PlayAtTheOtherDifficulties)
{
    for (const int difficulty : {1, 2})
        PlayGames(10, {.Rules = AllOptionalRules, .HunterDifficulty = difficulty, .MorvaneDifficulty = difficulty});
}

// These fail when cards or locations are reordered, or a rule changes without a new save version.
TEST(StoredSaves, EndAsTheyDid)
{
    EXPECT_EQ(Replay("basic_hunters_win.cvk").End, Ending::HuntersWon);
    EXPECT_EQ(Replay("version_12_morvane_wins.cvk").End, Ending::MorvaneWon);
}

TEST(StoredSaves, ResumeInTheMiddleOfACombat)
{
    bool inCombat = false;
    // Overwritten at each action, so what is left is whether the last action of the save still
    // stood in a combat.
    Replay("advanced_mid_combat.cvk", {.OnAction = [&](const Core::IGameAction&, const Core::GameState& state) {
               inCombat = state.CombatState.InCombat;
           }});
    EXPECT_TRUE(inCombat);
    // The same save again, this time played on past its last action to an ending.
    EXPECT_TRUE(Replay("advanced_mid_combat.cvk", {.Finish = true}).IsFinished());
}
}
}
