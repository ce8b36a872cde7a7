/*
 * Declares the calls that read and write a signed-in player's statistics and stored records, with
 * the keys those records are kept under; a record is read under the same constant it is written
 * under, so the two methods of a pair have to go on sharing it.
 */
#pragma once

#include "liveops/backend/live_ops_services.h"

#include <memory>

namespace Crovask::LiveOps::Backend
{
class BackendClient;
class ServiceCalls;

/// The signed-in player's statistics and stored records on the game's own server.
class BackendPlayerDataService final : public IPlayerDataService
{
public:
    // Another value here would leave what players have already stored under the old key unread.
    static constexpr const char* CHARACTERS_STATS_KEY = "characterStats";
    static constexpr const char* PLAYER_DATA_TIMED_STATS = "timedStats";
    static constexpr const char* SELECTED_RANK_KEY = "selectedRank";
    // Kept with the publisher's data, through calls of its own, and not among the three records
    // above.
    static constexpr const char* USER_PUBLISHER_DATA_DISPLAY_NAME = "DisplayName";

    explicit BackendPlayerDataService(BackendClient& client);
    // Defined in the source file, where ServiceCalls is complete, since the unique_ptr needs that
    // to delete it.
    ~BackendPlayerDataService() override;

    bool IsLoggedIn() const override;
    Task<Answer<std::string>> GetRank() override;
    Task<Answer<>> SetRank(const std::string& rankId) override;
    Task<Answer<std::map<std::string, std::int32_t>>> GetStats(const std::vector<std::string>& statNames) override;
    Task<Answer<>> UpdateStats(const std::vector<StatUpdate>& statsToUpdate) override;
    Task<Answer<CharacterStatsCollection>> GetCharacterStats() override;
    Task<Answer<>> SetCharacterStats(const CharacterStatsCollection& newStats) override;
    Task<Answer<TimedStats>> GetTimedStats() override;
    Task<Answer<>> UpdateTimedStats(const TimedStats& stats) override;
    Task<Answer<std::string>> GetUserCrossPlatformDisplayName() override;
    Task<Answer<>> SetUserCrossPlatformDisplayName(const std::string& newDisplayName) override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};
}
