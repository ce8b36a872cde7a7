#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Crovask::LiveOps
{
/// Challenges are measured only once both the player's statistics and the ranks he owns are known: either may arrive
/// first, and each may arrive again after a new sign-in.
class ChallengeGate
{
public:
    explicit ChallengeGate(std::function<void()> process) : _process(std::move(process)) {}

    void StatisticsLoaded() { Arrive(_statistics); }
    void RanksLoaded() { Arrive(_ranks); }
    /// A new account: both are awaited again.
    void Reset() { _statistics = _ranks = false; }

private:
    void Arrive(bool& which);

    std::function<void()> _process;
    bool _statistics = false;
    bool _ranks = false;
};

/// A rank that a reached challenge rewards.
struct RankReward
{
    std::string RankId;
    bool Reached = false;
};

/// Asks for each earned rank once: not when the player owns it, not twice in one grant, and not again while an earlier
/// request for it is under way.
class RankGrants
{
public:
    std::vector<std::string> Select(const std::vector<RankReward>& rewards,
                                    const std::function<bool(const std::string&)>& owns);
    /// The request for these has been answered, either way.
    void Answered(const std::vector<std::string>& rankIds);

private:
    std::vector<std::string> _asked;
};

/// What a timed challenge's row says of the time to its period's end.
struct TimeLeft
{
    enum class Unit
    {
        OutOfTime,
        Hours,
        Days
    };

    static TimeLeft Until(std::int64_t nextReset, std::int64_t now);

    Unit In = Unit::OutOfTime;
    std::int64_t Count = 0;
};

/// The share of a target reached, as shown on a challenge's bar.
inline int Progress(int current, int amount)
{
    return current < 0 ? 0 : (current < amount ? current : amount);
}
}
