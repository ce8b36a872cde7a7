/*
 * Builds the settings a game starts from, stamps them with an id and a seed taken from the clock,
 * and names their fields to an Archive. The shorter GameConfig constructor delegates to the one
 * that takes a seed, so a configuration built from players gets its GameID from LocalTimeStamp
 * either way. A plain copy keeps the seed and the bound inputs, while Clone renews the one and
 * drops the other. GameID can hold any text once it has been read back, so a folder name has to
 * come from SanitisedGameID.
 */
#include "state/game_config.h"

#include "runtime/archive.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <chrono>

namespace Crovask::Core
{
namespace
{
using Clock = std::chrono::system_clock;

// The cast keeps only the low bits of the tick count, so the seed may be negative.
int SeedFromClock()
{
    return static_cast<int>(Clock::now().time_since_epoch().count());
}

std::string LocalTimeStamp()
{
    // One reading serves both parts of the stamp. Two readings could straddle a second and pair
    // the old second with the new milliseconds.
    const Clock::time_point now = Clock::now();
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y/%m/%d %H:%M:%S}.{:03}", fmt::localtime(Clock::to_time_t(now)), milliseconds);
}

// Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 text, are not negative and so
// mistaken for control characters.
bool IsUnsafeInFolderName(unsigned char character)
{
    const bool isControl = character < 0x20 || character == 0x7f;
    return isControl || std::string_view(R"(<>:"/\|? )").find(static_cast<char>(character)) != std::string_view::npos;
}
}

bool PlayerConfig::IsSameHuman(const PlayerConfig& other) const
{
    return Type == other.Type && OnlineID == other.OnlineID && LocalGamePlayerID == other.LocalGamePlayerID;
}

void PlayerConfig::ReassignOnlinePlayer(PlayerType newType, bool isLoggedInLocally,
                                        std::optional<std::string> newOnlineId, int newLocalPlayerId)
{
    Type = newType;
    IsLoggedInPlayer = isLoggedInLocally;
    OnlineID = std::move(newOnlineId);
    LocalGamePlayerID = newLocalPlayerId;
}

void PlayerConfig::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.PlayerConfig");
    archive.Member("Type", Type);
    archive.Member("PlayerName", PlayerName);
    archive.Member("IsLoggedInPlayer", IsLoggedInPlayer);
    archive.Member("OnlineID", OnlineID);
    archive.Member("AIDifficultyIndex", AIDifficultyIndex);
    archive.Member("LocalGamePlayerID", LocalGamePlayerID);
}

void AdvancedRules::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.AdvancedRules");
    archive.Member("PowerCardsConfig", PowerCardsConfig);
    archive.Member("FreePlacement", FreePlacement);
    archive.Member("RumourTokens", RumourTokens);
    archive.Member("Lairs", Lairs);
}

GameConfig::GameConfig(PlayerConfigs players, eGameType gameType, int seed, Core::AdvancedRules advancedRules,
                       DebuggingConfiguration debugConfig)
    : AdvancedRules(advancedRules),
      DebugConfig(debugConfig),
      GameType(gameType),
      Players(std::move(players)),
      GameID(LocalTimeStamp()),
      Seed(seed)
{}

GameConfig::GameConfig(PlayerConfigs players, eGameType gameType, Core::AdvancedRules advancedRules,
                       DebuggingConfiguration debugConfig)
    : GameConfig(std::move(players), gameType, SeedFromClock(), advancedRules, debugConfig)
{}

// The third value is LocalGamePlayerID: 0 to 3 keep the four people distinct in IsSameHuman, and
// the computer can reuse 0 because its Type differs.
GameConfig GameConfig::DefaultConfig()
{
    PlayerConfigs seats{{
        {PlayerType::Human, "Lord Tressolin", 0},
        {PlayerType::Human, "Dr. John Pelloway", 1},
        {PlayerType::Human, "Van Ostrevan", 2},
        {PlayerType::Human, "Edda Quillane", 3},
        {PlayerType::AI, "Morvane", 0},
    }};
    return {std::move(seats), eGameType::Local, Core::AdvancedRules{}, DebuggingConfiguration{}};
}

std::string GameConfig::NewGameID()
{
    return LocalTimeStamp();
}

GameConfig GameConfig::Clone() const
{
    GameConfig clone = *this;
    clone.ResetSeed();
    for (PlayerConfig& seat : clone.Players)
        seat.InputUser = nullptr;
    return clone;
}

void GameConfig::ResetSeed()
{
    Seed = SeedFromClock();
}

std::string GameConfig::SanitisedGameID() const
{
    // Nothing, or a lone dot, would name the folder above.
    if (GameID.empty() || GameID == ".")
        return "-";

    std::string name = GameID;
    std::ranges::replace_if(name, IsUnsafeInFolderName, '-');
    // Each pass turns two dots into dashes, so the loop ends. "../x" is "..-x" by now and becomes
    // "---x"; "..." becomes "--.".
    for (auto dots = name.find(".."); dots != std::string::npos; dots = name.find("..", dots))
        name.replace(dots, 2, "--");
    return name;
}

void GameConfig::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.GameConfig");
    archive.Member("AdvancedRules", AdvancedRules);
    archive.Member("DebugConfig", DebugConfig);
    archive.Member("GameType", GameType);
    archive.Member("Players", Players);
    archive.Member("GameID", GameID);
    archive.Member("Seed", Seed);
}
}
