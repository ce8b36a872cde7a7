#pragma once

#include "runtime/task.h"

#include <cstdint>
#include <string>

namespace Crovask::App
{
class ISocialPlatform;

/// The platform's own leaderboards. They are written to and shown by the platform, never read by the game.
class ILeaderboardTransmitter
{
public:
    virtual ~ILeaderboardTransmitter() = default;

    /// Adds to the player's score, and answers whether the platform took it.
    virtual Task<bool> IncrementCumulativeScore(int score, std::string leaderboardId) = 0;
    virtual void OpenExternalLeaderboard() = 0;
};

class NullLeaderboardService final : public ILeaderboardTransmitter
{
public:
    Task<bool> IncrementCumulativeScore(int score, std::string leaderboardId) override;
    void OpenExternalLeaderboard() override {}
};

class GooglePlayGamesLeaderboardService final : public ILeaderboardTransmitter
{
public:
    explicit GooglePlayGamesLeaderboardService(ISocialPlatform& platform) : _platform(platform) {}

    Task<bool> IncrementCumulativeScore(int score, std::string leaderboardId) override;
    Task<bool> PostScore(std::int64_t score, std::string leaderboardId);
    void OpenExternalLeaderboard() override;

private:
    ISocialPlatform& _platform;
};
}
