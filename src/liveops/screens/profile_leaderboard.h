#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/avatars/profile_picture_downloader.h"
#include "liveops/backend/live_ops_records.h"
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

/// The server's ranking of players by one statistic at a time, stepped through the statistic keys or found by a part
/// of a key's name. Only the answer to the latest request is shown. It is asked for once the player's own totals on
/// their way to the server are there, so that he finds his last games counted.
class ProfileLeaderboard : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ProfileLeaderboardBase)
    CROVASK_PROPERTY(QString, statTitle)
    /// Each a map of "position", "name", "avatar", "score" and "self", which marks the signed-in player.
    CROVASK_PROPERTY(QVariantList, rows)
    CROVASK_PROPERTY(bool, loading)
    /// Empty while the last load succeeded.
    CROVASK_PROPERTY(QString, errorText)
    CROVASK_PROPERTY(bool, noStatFound)
    CROVASK_PROPERTY(bool, canStep, true)
    /// Where each row's "avatar", the player's picture address, is fetched and kept.
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsProfilePictureDownloader*, avatars)

public:
    static constexpr int MaxResults = 20;
    static constexpr std::string_view DefaultStat = "TotalWins";

    using Component::Component;

    Q_INVOKABLE void StatArrowClicked(int direction);
    Q_INVOKABLE void OnSearchButtonClicked(const QString& input);
    void LoadNewLeaderboard(std::string_view statKey, bool isInitialLoad);
    void HandleLeaderboardResult(const std::vector<LiveOps::Backend::LeaderboardUser>& users);

protected:
    void OnEnabled() override;

private:
    Task<> Load(std::string key, int request);
    Engine::Injected<ILocalisationService> _localiser;
    Engine::Injected<LiveOps::Backend::IGameOpsService> _gameOps;
    Engine::Injected<FrontEnd::CvkStatisticsService> _statistics;
    Engine::Injected<StatisticsSyncService> _sync;
    int _currentStatIndex = 0;
    int _request = 0;
};
}
