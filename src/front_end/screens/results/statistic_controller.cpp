/*
 * Turns a key into a name and a number each time the component is enabled, so a key or type that
 * changes in between shows only after the next enabling.
 */
#include "front_end/screens/results/statistic_controller.h"

#include "front_end/statistics/cvk_statistics_service.h"

namespace Crovask::FrontEnd
{
void StatisticController::OnEnabled()
{
    const std::string key = statisticKey().toStdString();
    _statName = _statisticsService->TryGetLocalisedStatName(key);
    _statValue = GetStatValue(key);
}

int StatisticController::GetStatValue(const std::string& key) const
{
    const CvkStatisticsService& statistics = *_statisticsService;
    switch (statType())
    {
    case StatisticType::General: return statistics.GetGeneralStatisticForKey(key);
    case StatisticType::Character: return statistics.GetStatForCharacter(character().toStdString(), key);
    case StatisticType::Timed: return statistics.GetTimedStat(static_cast<CvkStatisticsService::Period>(period()), key);
    case StatisticType::Game: return statistics.GetGameSessionStatisticForKey(key, SessionStatistics::Previous);
    }
    // Reached only when statType holds a value outside the enum, since each case returns.
    return 0;
}
}
