#pragma once

#include "liveops/backend/live_ops_services.h"

#include <memory>

namespace Crovask::LiveOpsPlatformInterface
{
class BackendClient;
class ServiceCalls;

/// The signed-in player's statistics and stored records on the game's own server.
class BackendPlayerDataService final : public IPlayerDataService
{
public:
    static constexpr const char* CHARACTERS_STATS_KEY = "characterStats";
    static constexpr const char* PLAYER_DATA_TIMED_STATS = "timedStats";
    static constexpr const char* SELECTED_RANK_KEY = "selectedRank";
    static constexpr const char* RESET_TIMED_STAT_CALL = "resetTimedStats";
    static constexpr const char* USER_PUBLISHER_DATA_DISPLAY_NAME = "DisplayName";
    static constexpr const char* USER_PUBLISHER_DATA_AVATAR_URL = "AvatarURL";

    explicit BackendPlayerDataService(BackendClient& client);
    ~BackendPlayerDataService() override;

    bool IsLoggedIn() const override;
    void GetRank(Success<const std::string&> onSuccess, Failure onFailure) override;
    void SetRank(const std::string& rankId, Success<> onSuccess, Failure onFailure) override;
    void GetStats(const std::vector<std::string>& statNames,
                  Success<const std::map<std::string, std::int32_t>&> onSuccess, Failure onFailure) override;
    void UpdateStats(const std::vector<StatUpdate>& statsToUpdate, Success<> onSuccess, Failure onFailure) override;
    void GetCharacterStats(Success<const CharacterStatsCollection&> onSuccess, Failure onFailure) override;
    void SetCharacterStats(const CharacterStatsCollection& newStats, Success<> onSuccess, Failure onFailure) override;
    void GetTimedStats(Success<const TimedStats&> onSuccess, Failure onFailure) override;
    void UpdateTimedStats(const TimedStats& stats, Success<> onSuccess, Failure onFailure) override;
    void GetUserCrossPlatformDisplayName(Success<const std::string&> onSuccess, Failure onFailure) override;
    void SetUserCrossPlatformDisplayName(const std::string& newDisplayName, Success<> onSuccess,
                                         Failure onFailure) override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};
}
