/*
 * Lists the player's ranks at each sign-in, marks which are owned, and sends his choice of rank
 * and the ranks he has earned to the backend. A download fetches the inventory first and the
 * catalog second, so owned ranks become rows before the rest. Each download takes a new run
 * number, and a coroutine that resumes under an older number stops without touching the state.
 * Choosing, saving and granting all work from the inventory that the last download left, and
 * change it or the shown rank only after the server has agreed.
 */
#include "liveops/ranks/live_ops_ranks.h"

#include "app/analytics/live_ops_events.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "protocol/backend/backend_calls.h"

#include <QVariantMap>

#include <algorithm>

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

void LiveOpsRanks::Start()
{
    // The sign-in may have finished before this component started, in which case the subscription
    // alone would miss it; hence the check after subscribing.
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
    // Emptied at once and not when the answers come, so that nothing of the previous account shows
    // or counts as owned in the meantime.
    _playerInventory.reset();
    _ranks = QVariantList();
    _selectedRank = "";
    Run([this, run] { return Download(run); });
}

Task<> LiveOpsRanks::Download(int run)
{
    // A failure here ends the whole download: no rows, no catalog request and no
    // RanksFinishedDownloading.
    const Answer<Inventory> inventory = co_await _econOps->GetUserInventory();
    if (!inventory)
    {
        LiveOpsDebug::LogError(inventory.Failure(), Protocol::Backend::Api::GetUserInventory::Name);
        co_return;
    }
    // Another sign-in may have started a newer download during the wait; this answer would then
    // belong to an older listing.
    if (run != _run)
        co_return;
    std::vector<CatalogItem> owned;
    for (const OwnedItem& item : inventory->Items)
        owned.push_back({.ItemId = item.ItemId, .DisplayName = item.DisplayName});
    // Set before the first event is raised, so that a listener that asks UserOwnsRank already gets
    // the new answer.
    _playerInventory = owned;
    for (const OwnedItem& item : inventory->Items)
    {
        if (item.CatalogVersion == RANKS_CATALOG_NAME)
            FireNewRankEvent(item.ItemId, item.DisplayName, true);
    }
    // With nothing owned no selected rank could be found, so the request is spared. It runs as a
    // task of its own that is not awaited: the selected rank may arrive before or after the
    // catalog.
    if (!inventory->Items.empty())
        BroadcastCurrentSelectedRank();

    const Answer<std::vector<CatalogItem>> catalog = co_await _econOps->GetCatalogItems(RANKS_CATALOG_NAME);
    if (!catalog)
    {
        LiveOpsDebug::LogError(catalog.Failure(), Protocol::Backend::Api::GetCatalogItems::Name);
        co_return;
    }
    // Checked again because the second wait gives a newer run another chance to begin.
    if (run != _run)
        co_return;
    _rankCatalog = *catalog;
    for (const CatalogItem& item : *catalog)
    {
        // Owned ranks have their unlocked row already; firing them here would turn it back to
        // locked.
        if (!UserOwnsRank(item.ItemId))
            FireNewRankEvent(item.ItemId, item.DisplayName, false);
    }
    RanksFinishedDownloading.Raise();
}

bool LiveOpsRanks::UserOwnsRank(const std::string& rankId) const
{
    // Also false while no inventory has arrived, so "not known yet" and "not owned" look the same
    // to callers.
    return _playerInventory && Find(*_playerInventory, rankId);
}

void LiveOpsRanks::BroadcastCurrentSelectedRank()
{
    Run([this, run = _run] { return ShowSelectedRank(run); });
}

Task<> LiveOpsRanks::ShowSelectedRank(int run)
{
    const Answer<std::string> id = co_await _playerData->GetRank();
    // Comes before the failure check, unlike in Download, because a failure here sets a visible
    // error that must not come from an outdated run.
    if (run != _run)
        co_return;
    if (!id)
    {
        LiveOpsDebug::LogError(id.Failure(), "GetRank");
        _rankErrors = LiveOpsErrorCodes::GetLocalisedError("sso_error_ranks", id.Failure(), *_localiser);
        OnRanksFailedToLoad.Raise(id.Failure());
        co_return;
    }
    if (id->empty() || !_playerInventory)
        co_return;
    // The backend keeps the rank's id while the property shows its name. An id that is not in the
    // inventory leaves the selection empty.
    if (const CatalogItem* item = Find(*_playerInventory, *id))
    {
        _selectedRank = item->DisplayName;
        OnRankUpdatedSuccessfully.Raise(item->DisplayName);
    }
}

void LiveOpsRanks::OnRankUpdateRequest(const QString& rankId)
{
    const std::string id = rankId.toStdString();
    const CatalogItem* owned = _playerInventory ? Find(*_playerInventory, id) : nullptr;
    if (!owned || !_playerData)
        return;
    // The name is copied now because `owned` points into the inventory, which a new download or a
    // grant can change before the answer comes.
    Run([this, id, name = owned->DisplayName] { return SaveRank(id, name); });
}

Task<> LiveOpsRanks::SaveRank(std::string id, std::string name)
{
    const Answer<> saved = co_await _playerData->SetRank(id);
    if (!saved)
    {
        LiveOpsDebug::LogError(saved.Failure(), "SetRank");
        co_return;
    }
    // Changed only once the server has accepted, so a failed save leaves the former rank on show.
    // RankChanged is raised here and not in ShowSelectedRank, which only reads back an earlier
    // choice.
    _selectedRank = name;
    OnRankUpdatedSuccessfully.Raise(name);
    App::LiveOpsEvents::RankChanged.Raise(name);
}

void LiveOpsRanks::AwardPlayerRanks(const std::vector<RankReward>& earned)
{
    const std::vector<std::string> ids =
        _grants.Select(earned, [this](const std::string& id) { return UserOwnsRank(id); });
    if (ids.empty() || !_econOps)
        return;
    Run([this, ids] { return Grant(ids); });
}

Task<> LiveOpsRanks::Grant(std::vector<std::string> ids)
{
    const Answer<> granted = co_await _econOps->GrantUserItems(RANKS_CATALOG_NAME, ids);
    // Reported before the result is looked at, so that the grants hear of a failed request as well
    // as of a successful one.
    _grants.Answered(ids);
    if (!granted)
    {
        LiveOpsDebug::LogError(granted.Failure(), "GrantUserItems");
        co_return;
    }
    for (const std::string& id : ids)
    {
        const CatalogItem* item = Find(_rankCatalog, id);
        if (!item || !_playerInventory)
            continue;
        // Added locally, so that the rank can be chosen without another download.
        _playerInventory->push_back(*item);
        FireNewRankEvent(item->ItemId, item->DisplayName, true);
        App::LiveOpsEvents::RewardAchieved.Raise("sso_reward_rank", "sso_reward_rank_granted");
    }
}

void LiveOpsRanks::FireNewRankEvent(const std::string& id, const std::string& name, bool unlocked)
{
    // One row a rank: one that is now owned is unlocked in place.
    QVariantList rows = ranks();
    const auto same = [&](const QVariant& row) { return row.toMap()["id"].toString().toStdString() == id; };
    const QVariantMap row{
        {"id", QString::fromStdString(id)}, {"name", QString::fromStdString(name)}, {"unlocked", unlocked}};
    // A map taken out of a QVariant is a copy, so the row is replaced whole. A rank listed as
    // locked in third place and then granted stays third, now unlocked.
    if (const auto found = std::ranges::find_if(rows, same); found != rows.end())
        *found = row;
    else
        rows.push_back(row);
    _ranks = rows;
    OnRankLoaded.Raise(id, name, unlocked);
}

const CatalogItem* LiveOpsRanks::Find(const std::vector<CatalogItem>& items, const std::string& id) const
{
    // The pointer leads into `items` and holds only until that vector is changed; null when no
    // item has the id.
    const auto found = std::ranges::find(items, id, &CatalogItem::ItemId);
    return found == items.end() ? nullptr : &*found;
}
}
