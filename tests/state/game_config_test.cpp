/*
 * Checks a game's settings in three ways: the folder name made from the game's ID, the trip
 * through JSON, and debug options that must not leak into other games.
 */
#include "runtime/json_text.h"
#include "state/bare_game.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
TEST(GameConfig, TheFolderNameCannotLeaveItsParent)
{
    // Forbidden characters and pairs of dots become hyphens one for one: "../../etc" has six such
    // characters and gives six hyphens. A single dot inside a name stays, but one that is the
    // whole name does not, and an empty ID still gets a name. The length 5 keeps the zero byte in
    // the last ID.
    const std::pair<std::string, std::string> cases[] = {
        {"2024/01/31 12:34:56.789", "2024-01-31-12-34-56.789"},
        {R"(<>:"/\|?)", "--------"},
        {"..", "--"},
        {"../../etc", "------etc"},
        {"...", "--."},
        {".", "-"},
        {"", "-"},
        {std::string("a\0b\n\x7f", 5), "a-b--"},
    };
    GameConfig config;
    for (const auto& [id, folder] : cases)
    {
        config.GameID = id;
        EXPECT_EQ(config.SanitisedGameID(), folder);
    }
}

TEST(GameConfig, SurvivesASave)
{
    GameConfig config = ConfigWith({PowerCardFlags::Hide | PowerCardFlags::Feed, false, true, true}, -7);
    config.GameType = GameConfig::eGameType::Network;
    config.DebugConfig.PlayerDebug = PlayerDebugging(PlayerDebugging::Options::MorvaneAlwaysVisible);
    config.Players[1] = {PlayerType::AI, "Guest", 3, 2, true, "peer"};

    const auto read = ReadJson<GameConfig>(WriteJson(config));
    EXPECT_EQ(read.Seed, -7);
    EXPECT_EQ(read.GameID, config.GameID);
    EXPECT_EQ(read.GameType, config.GameType);
    EXPECT_EQ(read.AdvancedRules.PowerCardsConfig, config.AdvancedRules.PowerCardsConfig);
    EXPECT_TRUE(!read.AdvancedRules.FreePlacement && read.AdvancedRules.RumourTokens && read.AdvancedRules.Lairs);
    EXPECT_TRUE(read.DebugConfig.PlayerDebug.MorvaneAlwaysVisible());
    EXPECT_TRUE(read.Players[1].IsSameHuman(config.Players[1]));
    // A comparison that always said yes would pass the line above, so another seat has to be told
    // apart.
    EXPECT_FALSE(read.Players[3].IsSameHuman(config.Players[1]));
    EXPECT_EQ(read.Players[1].AIDifficultyIndex, 2);
}

TEST(GameConfig, ADebugEditStaysInItsOwnGame)
{
    const GameConfig saved = ConfigWith();
    const BareGame game(saved);
    const Player& morvane = game.Place(MorvaneSeat, "Mine");
    // Morvane must be hidden at first, or the check after the edit would prove nothing.
    EXPECT_FALSE(morvane.PathFinder.IsVisible());

    game->Config.DebugConfig.PlayerDebug.SetFlag(PlayerDebugging::Options::MorvaneAlwaysVisible, true);
    EXPECT_TRUE(morvane.PathFinder.IsVisible());
    // Neither the settings that the game was made from nor the defaults may change, so the game
    // needs debug options of its own.
    EXPECT_FALSE(saved.DebugConfig.PlayerDebug.MorvaneAlwaysVisible());
    EXPECT_FALSE(GameConfig::DefaultConfig().DebugConfig.PlayerDebug.MorvaneAlwaysVisible());
}
}
}
