/*
 * Decides when challenges may be measured, which ranks to request and how a deadline reads. It
 * calls no service itself: ownership and processing come in as callbacks. The gate and the grants
 * keep state between calls.
 */
#include "liveops/challenges/challenge_rules.h"

#include <algorithm>

namespace Crovask::LiveOps
{
void ChallengeGate::Arrive(bool& which)
{
    which = true;
    // Once both flags are set, each further arrival processes again, until Reset clears them.
    if (_statistics && _ranks)
        _process();
}

std::vector<std::string> RankGrants::Select(const std::vector<RankReward>& rewards,
                                            const std::function<bool(const std::string&)>& owns)
{
    std::vector<std::string> chosen;
    for (const RankReward& reward : rewards)
    {
        const auto known = [&](const std::vector<std::string>& ids) { return std::ranges::count(ids, reward.RankId); };
        if (reward.Reached && !reward.RankId.empty() && !owns(reward.RankId) && !known(chosen) && !known(_asked))
            chosen.push_back(reward.RankId);
    }
    // Chosen ids stay here until Answered removes them, so a later Select skips them.
    _asked.insert(_asked.end(), chosen.begin(), chosen.end());
    return chosen;
}

void RankGrants::Answered(const std::vector<std::string>& rankIds)
{
    std::erase_if(_asked, [&](const std::string& id) { return std::ranges::count(rankIds, id) > 0; });
}

TimeLeft TimeLeft::Until(std::int64_t nextReset, std::int64_t now)
{
    constexpr std::int64_t Hour = 3600;
    constexpr std::int64_t Day = 24 * Hour;
    const std::int64_t left = nextReset - now;
    if (left < 0)
        return {};
    // 86399 seconds left give 23 hours, 86400 give 1 day.
    if (left < Day)
        return {Unit::Hours, left / Hour};
    return {Unit::Days, left / Day};
}
}
