#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"

namespace Crovask::FrontEnd
{
class CvkGameResultsService;
class CvkStatisticsService;

/// A statistic that may be singled out after a victory of that side.
class ResultsFocusedStatSettings : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FocusedStat)

public:
    enum class TypeOfStat
    {
        Hunter = 1,
        Morvane = 2,
        Both = 4
    };
    Q_ENUM(TypeOfStat)

    CROVASK_REQUIRED(QString, statKey)
    CROVASK_REQUIRED(QString, icon)
    CROVASK_PROPERTY(TypeOfStat, statType, TypeOfStat::Both)
};

/// Picks the highlights of a finished game: at random, and those that counted anything before those that did not.
class ResultsFocusedStatSwitch : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(Crovask::FrontEnd::ResultsFocusedStatSettings, focusedStatPool)
    CROVASK_PROPERTY(int, slotCount, 3)
    /// Entries of the pool; fewer than `slotCount` when too few suit the winner.
    CROVASK_PROPERTY(QVariantList, chosen)

protected:
    void Start() override;

private:
    Engine::Injected<CvkGameResultsService> _resultsService;
    Engine::Injected<CvkStatisticsService> _statistics;
};
}
