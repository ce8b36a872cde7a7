#include "liveops/ranks/live_ops_ranks.h"

#include "app/analytics/live_ops_events.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>

namespace Crovask::FrontEnd::LiveOps
{
using namespace LiveOpsPlatformInterface;

namespace
{
template <class Callback>
auto WhileAlive(LiveOpsRanks* component, int run, const int& current, Callback callback)
{
    return [self = QPointer(component), run, &current, callback = std::move(callback)](auto&&... arguments) {
        if (self && run == current)
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}
}

void LiveOpsRanks::Start()
{
    if (LiveOpsSSO* signIn = _signIn)
    {
        _login = signIn->OnLogin.Subscribe([this](const LoggedInUser&) { DownloadRanks(); });
        if (signIn->IsLoggedIn())
            DownloadRanks();
    }
}

void LiveOpsRanks::DownloadRanks()
{
    if (!_econOps || !_playerData)
        return;
    // A new sign-in lists the ranks of its own account.
    const int run = ++_run;
    _playerInventory.reset();
    _ranks = QVariantList();
    _selectedRank = "";
    _econOps->GetUserInventory(
        WhileAlive(this, run, _run,
                   [this, run](const Inventory& inventory) {
                       std::vector<CatalogItem> owned;
                       for (const OwnedItem& item : inventory.Items)
                           owned.push_back({.ItemId = item.ItemId, .DisplayName = item.DisplayName});
                       _playerInventory = owned;
                       for (const OwnedItem& item : inventory.Items)
                       {
                           if (item.CatalogVersion == RANKS_CATALOG_NAME)
                               FireNewRankEvent(item.ItemId, item.DisplayName, true);
                       }
                       if (!inventory.Items.empty())
                           BroadcastCurrentSelectedRank();
                       _econOps->GetCatalogItems(
                           RANKS_CATALOG_NAME,
                           WhileAlive(this, run, _run,
                                      [this](const std::vector<CatalogItem>& catalog) {
                                          _rankCatalog = catalog;
                                          for (const CatalogItem& item : catalog)
                                          {
                                              if (!UserOwnsRank(item.ItemId))
                                                  FireNewRankEvent(item.ItemId, item.DisplayName, false);
                                          }
                                          RanksFinishedDownloading.Raise();
                                      }),
                           [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "GetCatalogItems"); });
                   }),
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "GetUserInventory"); });
}

bool LiveOpsRanks::UserOwnsRank(const std::string& rankId) const
{
    return _playerInventory && Find(*_playerInventory, rankId);
}

void LiveOpsRanks::BroadcastCurrentSelectedRank()
{
    const int run = _run;
    _playerData->GetRank(WhileAlive(this, run, _run,
                                    [this](const std::string& id) {
                                        if (id.empty() || !_playerInventory)
                                            return;
                                        if (const CatalogItem* item = Find(*_playerInventory, id))
                                        {
                                            _selectedRank = item->DisplayName;
                                            OnRankUpdatedSuccessfully.Raise(item->DisplayName);
                                        }
                                    }),
                         WhileAlive(this, run, _run, [this](const FailureCallback& fail) {
                             LiveOpsDebug::LogError(fail, "GetRank");
                             _rankErrors = LiveOpsErrorCodes::GetLocalisedError("sso_error_ranks", fail, *_localiser);
                             OnRanksFailedToLoad.Raise(fail);
                         }));
}

void LiveOpsRanks::OnRankUpdateRequest(const QString& rankId)
{
    const std::string id = rankId.toStdString();
    const CatalogItem* owned = _playerInventory ? Find(*_playerInventory, id) : nullptr;
    if (!owned || !_playerData)
        return;
    const std::string name = owned->DisplayName;
    _playerData->SetRank(
        id,
        [self = QPointer(this), name] {
            if (!self)
                return;
            self->_selectedRank = name;
            self->OnRankUpdatedSuccessfully.Raise(name);
            App::LiveOpsEvents::RankChanged.Raise(name);
        },
        [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "SetRank"); });
}

void LiveOpsRanks::AwardPlayerRanks(const std::vector<RankReward>& earned)
{
    const std::vector<std::string> ids =
        _grants.Select(earned, [this](const std::string& id) { return UserOwnsRank(id); });
    if (ids.empty() || !_econOps)
        return;
    _econOps->GrantUserItems(
        RANKS_CATALOG_NAME, ids,
        [self = QPointer(this), ids] {
            if (!self)
                return;
            self->_grants.Answered(ids);
            for (const std::string& id : ids)
            {
                const CatalogItem* item = self->Find(self->_rankCatalog, id);
                if (!item || !self->_playerInventory)
                    continue;
                self->_playerInventory->push_back(*item);
                self->FireNewRankEvent(item->ItemId, item->DisplayName, true);
                App::LiveOpsEvents::RewardAchieved.Raise("sso_reward_rank", "sso_reward_rank_granted");
            }
        },
        [self = QPointer(this), ids](const FailureCallback& fail) {
            LiveOpsDebug::LogError(fail, "GrantUserItems");
            if (self)
                self->_grants.Answered(ids);
        });
}

void LiveOpsRanks::FireNewRankEvent(const std::string& id, const std::string& name, bool unlocked)
{
    // One row a rank: one that is now owned is unlocked in place.
    QVariantList rows = ranks();
    const auto same = [&](const QVariant& row) { return row.toMap()["id"].toString().toStdString() == id; };
    const QVariantMap row{
        {"id", QString::fromStdString(id)}, {"name", QString::fromStdString(name)}, {"unlocked", unlocked}};
    if (const auto found = std::ranges::find_if(rows, same); found != rows.end())
        *found = row;
    else
        rows.push_back(row);
    _ranks = rows;
    OnRankLoaded.Raise(id, name, unlocked);
}

const CatalogItem* LiveOpsRanks::Find(const std::vector<CatalogItem>& items, const std::string& id) const
{
    const auto found = std::ranges::find(items, id, &CatalogItem::ItemId);
    return found == items.end() ? nullptr : &*found;
}
}
