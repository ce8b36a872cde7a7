#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/backend/live_ops_records.h"
#include "liveops/challenges/challenge_rules.h"
#include "liveops/client/live_ops_component_events.h"
#include "liveops/client/live_ops_sso.h"
#include "protocol/backend/title_messages.h"
#include "state/localisation.h"

#include <QVariantList>

namespace Crovask::LiveOps::Backend
{
class IEconomyService;
class IPlayerDataService;
}

namespace Crovask::LiveOps
{
/// The ranks a player may show: the items of the catalog "Ranks", of which he owns those in his inventory and shows
/// the one he selected. Earned ranks are granted here, each once.
class LiveOpsRanks : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    /// Each a map of "id", "name" and "unlocked": the owned first, then the others.
    CROVASK_PROPERTY(QVariantList, ranks)
    /// The selected rank's display name.
    CROVASK_PROPERTY(QString, selectedRank)
    CROVASK_PROPERTY(QString, rankErrors)

public:
    static constexpr const char* RANKS_CATALOG_NAME = Protocol::Backend::Catalogs::Ranks.data();

    using Component::Component;

    void DownloadRanks();
    bool UserOwnsRank(const std::string& rankId) const;
    /// Whether the player may choose this rank: one of the catalog's that he owns.
    Q_INVOKABLE bool MayChoose(const QString& rankId) const { return UserOwnsRank(rankId.toStdString()); }
    /// Asks the server for these, unless owned or asked for already.
    void AwardPlayerRanks(const std::vector<RankReward>& earned);
    Q_INVOKABLE void OnRankUpdateRequest(const QString& rankId);

    RankLoadedEvent OnRankLoaded;
    RanksFailedToLoadEvent OnRanksFailedToLoad;
    Event<> RanksFinishedDownloading;
    RankUpdateSuccessEvent OnRankUpdatedSuccessfully;

protected:
    void Start() override;

private:
    void FireNewRankEvent(const std::string& id, const std::string& name, bool unlocked);
    void BroadcastCurrentSelectedRank();
    Task<> Download(int run);
    Task<> ShowSelectedRank(int run);
    Task<> SaveRank(std::string id, std::string name);
    Task<> Grant(std::vector<std::string> ids);
    const LiveOps::Backend::CatalogItem* Find(const std::vector<LiveOps::Backend::CatalogItem>& items,
                                              const std::string& id) const;

    Engine::Injected<LiveOps::Backend::IEconomyService> _econOps;
    Engine::Injected<LiveOps::Backend::IPlayerDataService> _playerData;
    Engine::Injected<ILocalisationService> _localiser;
    std::optional<std::vector<LiveOps::Backend::CatalogItem>> _playerInventory;
    std::vector<LiveOps::Backend::CatalogItem> _rankCatalog;
    RankGrants _grants;
    int _run = 0;
    Subscription _login;
};
}
