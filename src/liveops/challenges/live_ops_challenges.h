#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/backend/live_ops_records.h"
#include "liveops/challenges/challenge_rules.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/ranks/live_ops_ranks.h"
#include "state/localisation.h"

#include <QVariantList>

namespace Crovask::LiveOps::Backend
{
class IGameOpsService;
}

namespace Crovask::FrontEnd
{
class CvkStatisticsService;
}

namespace Crovask::LiveOps
{
class StatisticsSyncService;

/// The challenges that the server sets: fetched at most about once a day and kept in "liveops_challenges", then
/// measured against the player's statistics once both they and his ranks are known. A reached challenge grants its
/// rank once.
class LiveOpsChallenges : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsRanks*, ranks)
    /// Each a map of "title", "description", "value", "amount", "progress", "timeLeft" and "reached".
    CROVASK_PROPERTY(QVariantList, persistentRows)
    CROVASK_PROPERTY(QVariantList, timedRows)
    CROVASK_PROPERTY(QString, challengeErrors)

public:
    static constexpr const char* CACHED_CHALLENGES_FILENAME = "liveops_challenges";
    static constexpr std::int64_t DOWNLOAD_CHALLENGES_CACHE_TIME = 86400;

    using Component::Component;

    void DownloadChallenges();
    Task<> Download();
    void ProcessChallenges();

protected:
    void Start() override;

private:
    void Cache(const LiveOps::Backend::Challenges& challenges);
    QVariantMap Row(const LiveOps::Backend::Challenge& challenge, int period, std::int64_t nextReset,
                    std::vector<RankReward>& rewards) const;

    Engine::Injected<LiveOps::Backend::IGameOpsService> _gameOps;
    Engine::Injected<FrontEnd::CvkStatisticsService> _statistics;
    Engine::Injected<StatisticsSyncService> _sync;
    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<ILocalisationService> _localiser;
    std::optional<LiveOps::Backend::Challenges> _challenges;
    ChallengeGate _gate{[this] { ProcessChallenges(); }};
    Subscription _login;
    Subscription _statsLoaded;
    Subscription _ranksLoaded;
};
}
