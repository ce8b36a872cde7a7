#pragma once

#include "runtime/enum.h"
#include "state/debugging.h"
#include "state/fwd.h"

#include <array>
#include <optional>
#include <string>

namespace Crovask::Core
{
/// What the rules need of the controls that a local seat is played with.
class ISeatInput
{
public:
    virtual ~ISeatInput() = default;

    virtual void SetUserActive(bool active) = 0;
};

enum class PlayerType
{
    Human,
    AI,
};

/// Who sits in one seat.
struct PlayerConfig
{
    PlayerType Type = PlayerType::Human;
    std::string PlayerName = {};
    /// Tells apart the people who share one device.
    int LocalGamePlayerID = 0;
    /// Into the difficulties of the seat's side. It must be valid for a human seat too.
    int AIDifficultyIndex = 0;
    /// The seat belongs to whoever is signed in on this device.
    bool IsLoggedInPlayer = false;
    std::optional<std::string> OnlineID = {};
    /// Bound by the front end and never saved.
    ISeatInput* InputUser = nullptr;

    bool IsSameHuman(const PlayerConfig& other) const;
    void ReassignOnlinePlayer(PlayerType newType, bool isLoggedInLocally, std::optional<std::string> newOnlineId,
                              int newLocalPlayerId);

    void Describe(Archive& archive);
};

enum class PowerCardFlags
{
    None = 0,
    Hide = 1,
    WolfForm = 2,
    Misdirect = 4,
    DarkCall = 8,
    Feed = 16,
    All = 31,
};
CROVASK_FLAGS(PowerCardFlags);

/// The optional rules. A default-constructed record holds the standard game's.
struct AdvancedRules
{
    using PowerCards = PowerCardFlags;

    PowerCards PowerCardsConfig = PowerCards::None;
    /// Hunters choose where they start.
    bool FreePlacement = true;
    bool RumourTokens = false;
    bool Lairs = false;

    bool HasPowerCard(PowerCards card) const { return HasFlags(PowerCardsConfig, card); }

    void Describe(Archive& archive);
};

/// Everything that is settled before a game starts. With the log of actions it makes a saved game.
struct GameConfig
{
    enum class eGameType
    {
        Local,
        Network,
        Tutorial,
    };

    using PlayerConfigs = std::array<PlayerConfig, SeatCount>;

    static constexpr int PLAYER_COUNT = SeatCount;
    static constexpr int HUNTER_COUNT = HunterCount;
    static constexpr int MORVANE_INDEX = MorvaneSeat;
    static constexpr int MORVANE_COMBAT_HAND_SIZE = 5;
    static constexpr int HUNTER_DEFEATED_INFLUENCE = 2;
    static constexpr int HEALTH_LOST_PORT_TO_SEA = 2;
    static constexpr int HEALTH_LOST_SEA_TO_SEA = 1;
    static constexpr int MAX_RAILTICKET_COUNT = 2;
    static constexpr int MAX_MORVANE_ENCOUNTER_CARD_HAND = 5;
    static constexpr int MAX_MORVANE_COMBAT_CARDS_PLAYED = 6;
    static constexpr int MAX_MORVANE_TRAIL_COUNT = 6;
    static constexpr int MAX_MORVANE_LAIR_COUNT = 3;
    static constexpr int MAX_INFLUENCE = 13;
    static constexpr int MAX_DESPAIR = 3;
    /// Gained for each hideout laid on land while despair is at its height.
    static constexpr int CROVASK_ABILITY_INFLUENCE = 3;
    static constexpr int ESCAPE_AS_BAT_MOVEMENT = 2;
    static constexpr int HOSPITAL_SUPPLY_ITEM_COUNT = 1;
    static constexpr int RUMOUR_TOKEN_PLACEMENT_EXCLUSIVE_UPPER_BOUND = 3;
    static constexpr int RUMOUR_TOKEN_INFLUENCE = 3;
    static constexpr int MORVANE_ERROR_DAMAGE_PENALTY = 5;
    static constexpr int MORVANE_HEALTH_INCREASE_AT_CASTLE_MORVANE = 5;
    static constexpr int VAMPIRE_MINIMUM_COMBAT_CARD_COUNT_ESCAPE = 3;

    GameConfig() = default;
    /// Stamps the configuration with the local time.
    GameConfig(PlayerConfigs players, eGameType gameType, int seed, Core::AdvancedRules advancedRules,
               DebuggingConfiguration debugConfig);
    /// Also takes the seed from the clock.
    GameConfig(PlayerConfigs players, eGameType gameType, Core::AdvancedRules advancedRules,
               DebuggingConfiguration debugConfig);

    /// Four people hunt the computer under the standard rules.
    static GameConfig DefaultConfig();

    /// Unlike a copy, a clone has a fresh seed and no input bound to its seats.
    GameConfig Clone() const;
    /// The local time, as a new game's id.
    static std::string NewGameID();
    void ResetSeed();

    /// GameID as a folder name. It is safe whatever a save or a peer has put there.
    std::string SanitisedGameID() const;

    void Describe(Archive& archive);

    Core::AdvancedRules AdvancedRules;
    DebuggingConfiguration DebugConfig;
    eGameType GameType = eGameType::Local;
    PlayerConfigs Players;
    /// When the game was set up, as "yyyy/MM/dd HH:mm:ss.fff".
    std::string GameID;
    int Seed = 0;
};
}
