/*
 * Builds a list of candidates in two passes over the pool, shuffles it and publishes the first
 * slotCount entries. The results service tells which side lost, and the statistics service whether
 * a key counted above zero.
 */
#include "front_end/screens/results/results_focused_stat_switch.h"

#include "front_end/screens/results/cvk_game_results_service.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "state/seeded_random.h"
#include "state/sequences.h"

#include <QRandomGenerator>

#include <ranges>

namespace Crovask::FrontEnd
{
void ResultsFocusedStatSwitch::Start()
{
    using Stat = ResultsFocusedStatSettings;
    // Both never equals the loser, so such statistics suit either winner.
    const auto loser = _resultsService->HunterVictory ? Stat::TypeOfStat::Morvane : Stat::TypeOfStat::Hunter;
    const auto hasCounted = [this](const Stat* stat) {
        return _statistics->GetGameSessionStatisticForKey(stat->statKey().toStdString(), SessionStatistics::Previous) >
               0;
    };

    std::vector<Stat*> candidates;
    for (Stat* stat : _focusedStatPool)
        if (stat->statType() != loser && hasCounted(stat))
            candidates.push_back(stat);
    // Those without a count only fill what is missing, in pool order: with 3 slots and 2 that
    // counted, one is added; with 5 that counted, none is, and the shuffle decides which 3 show.
    for (Stat* stat : _focusedStatPool)
        if (stat->statType() != loser && !hasCounted(stat) && std::ssize(candidates) < slotCount())
            candidates.push_back(stat);

    Core::SeededRandom random(QRandomGenerator::global()->bounded(10000));
    Shuffle(candidates, random);

    QVariantList chosen;
    for (Stat* stat : candidates | std::views::take(slotCount()))
        chosen.append(QVariant::fromValue(stat));
    _chosen = chosen;
}
}
