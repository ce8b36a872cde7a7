#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"

namespace Crovask::FrontEnd
{
class CvkStatisticsService;

/// Reads one statistic, of any kind, for a scene to show.
class StatisticController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum class StatisticType
    {
        General,
        Character,
        Timed,
        /// Of the game that has just ended.
        Game
    };
    Q_ENUM(StatisticType)

    CROVASK_REQUIRED(QString, statisticKey)
    CROVASK_PROPERTY(StatisticType, statType, StatisticType::Game)
    /// The name of a character's sheet.
    CROVASK_PROPERTY(QString, character)
    /// A `CvkStatisticsService::Period`.
    CROVASK_PROPERTY(int, period)
    CROVASK_PROPERTY(QString, statName)
    CROVASK_PROPERTY(int, statValue)

protected:
    void OnEnabled() override;

private:
    int GetStatValue(const std::string& key) const;

    Engine::Injected<CvkStatisticsService> _statisticsService;
};
}
