#pragma once

#include "runtime/task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::App
{
/// What we need of a platform's own game services: its account, achievements and leaderboards. A port supplies it.
class ISocialPlatform
{
public:
    struct LocalUser
    {
        std::string Id;
        std::string UserName;
        bool IsAuthenticated = false;
        bool IsOnline = false;
    };

    struct AchievementRecord
    {
        std::string Id;
        bool Completed = false;
    };

    virtual ~ISocialPlatform() = default;

    virtual void Activate() = 0;
    virtual Task<bool> Authenticate() = 0;
    virtual LocalUser User() const = 0;

    virtual Task<bool> ReportProgress(std::string achievementId, double percent) = 0;
    virtual Task<std::vector<AchievementRecord>> LoadAchievements() = 0;

    /// The player's public all-time score: 0 before the first, and nothing when the board cannot be read.
    virtual Task<std::optional<std::int64_t>> LoadPlayerScore(std::string leaderboardId) = 0;
    virtual Task<bool> ReportScore(std::int64_t score, std::string leaderboardId) = 0;
    virtual void ShowLeaderboards() = 0;
};

/// How the log spells a platform's yes or no.
constexpr const char* TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}
}
