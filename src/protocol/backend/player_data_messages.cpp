/*
 * Names the members of the statistics, player data, leaderboard and inventory records to an
 * `Archive`, one `Member` call for each. A `Describe` here covers its own record's members; the
 * records held in lists, such as `LeaderboardEntry` in `GetLeaderboardAnswer`, have a `Describe`
 * of their own. The names are string literals, so renaming a member in the header leaves its
 * described name as it was, and a new member stays undescribed until it gets a line here.
 */
#include "protocol/backend/player_data_messages.h"

namespace Crovask::Protocol::Backend
{
void GetStatisticsRequest::Describe(Archive& archive)
{
    archive.Member("StatisticNames", StatisticNames);
}

void GetStatisticsAnswer::Describe(Archive& archive)
{
    archive.Member("Statistics", Statistics);
}

void UpdateStatisticsRequest::Describe(Archive& archive)
{
    archive.Member("Statistics", Statistics);
}

void DataRecord::Describe(Archive& archive)
{
    archive.Member("Value", Value);
    archive.Member("LastUpdated", LastUpdated);
    // Starts as "Private", so a record whose permission nobody sets is described as private.
    archive.Member("Permission", Permission);
}

void GetUserDataRequest::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("Keys", Keys);
}

void GetUserDataAnswer::Describe(Archive& archive)
{
    archive.Member("Data", Data);
}

void UpdateUserDataRequest::Describe(Archive& archive)
{
    archive.Member("Data", Data);
    archive.Member("KeysToRemove", KeysToRemove);
    archive.Member("Permission", Permission);
}

void GetUserPublisherDataRequest::Describe(Archive& archive)
{
    archive.Member("Keys", Keys);
}

void UpdateUserPublisherDataRequest::Describe(Archive& archive)
{
    archive.Member("Data", Data);
}

void GetLeaderboardRequest::Describe(Archive& archive)
{
    archive.Member("StatisticName", StatisticName);
    // Counts from 0: with 20 here and a `MaxResultsCount` of 10, the page covers positions 20 to
    // 29 where the leaderboard is that long.
    archive.Member("StartPosition", StartPosition);
    archive.Member("MaxResultsCount", MaxResultsCount);
}

void GetLeaderboardAroundPlayerRequest::Describe(Archive& archive)
{
    archive.Member("StatisticName", StatisticName);
    archive.Member("PlayerId", PlayerId);
    archive.Member("MaxResultsCount", MaxResultsCount);
}

void LeaderboardEntry::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("DisplayName", DisplayName);
    archive.Member("AvatarUrl", AvatarUrl);
    archive.Member("StatValue", StatValue);
    archive.Member("Position", Position);
}

void GetLeaderboardAnswer::Describe(Archive& archive)
{
    archive.Member("Leaderboard", Leaderboard);
}

void OwnedItem::Describe(Archive& archive)
{
    archive.Member("ItemId", ItemId);
    archive.Member("ItemInstanceId", ItemInstanceId);
    archive.Member("ItemClass", ItemClass);
    archive.Member("CatalogVersion", CatalogVersion);
    archive.Member("DisplayName", DisplayName);
    archive.Member("PurchaseDate", PurchaseDate);
    // Optional, so that an item with no count of uses stays distinct from one with 0 uses left.
    archive.Member("RemainingUses", RemainingUses);
    archive.Member("UnitCurrency", UnitCurrency);
    archive.Member("UnitPrice", UnitPrice);
}

void GetUserInventoryAnswer::Describe(Archive& archive)
{
    archive.Member("Inventory", Inventory);
    archive.Member("VirtualCurrency", VirtualCurrency);
}
}
