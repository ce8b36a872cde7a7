#pragma once

#include "protocol/backend/common_messages.h"

/// The records of the calls that keep a player's statistics and data, and read the leaderboards and his inventory.
namespace Crovask::Protocol::Backend
{
/// The signed-in player's statistics of those names; a name he has no value for is left out.
struct GetStatisticsRequest
{
    void Describe(Archive& archive);

    std::vector<std::string> StatisticNames;
};

struct GetStatisticsAnswer
{
    void Describe(Archive& archive);

    std::vector<StatisticValue> Statistics;
};

/// Sets each statistic to the value given: the last write wins.
struct UpdateStatisticsRequest
{
    void Describe(Archive& archive);

    std::vector<StatisticValue> Statistics;
};

struct DataRecord
{
    void Describe(Archive& archive);

    std::string Value;
    std::int64_t LastUpdated = 0;
    /// "Public" (any signed-in player may read it) or "Private".
    std::string Permission = "Private";
};

using DataMap = std::vector<std::pair<std::string, DataRecord>>;

/// User data of the title. Empty `PlayerId` is the signed-in player's, all of it; another player's gives only his
/// public entries. Empty `Keys` is every entry.
struct GetUserDataRequest
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::vector<std::string> Keys;
};

struct GetUserDataAnswer
{
    void Describe(Archive& archive);

    /// Only the keys that exist.
    DataMap Data;
};

/// Writes the signed-in player's entries, replacing each whole, with one permission for all of them. Answered `{}`.
struct UpdateUserDataRequest
{
    void Describe(Archive& archive);

    TextMap Data;
    std::vector<std::string> KeysToRemove;
    std::string Permission = "Private";
};

/// Publisher data: the signed-in player's own, never another's. Answered with a `GetUserDataAnswer`.
struct GetUserPublisherDataRequest
{
    void Describe(Archive& archive);

    std::vector<std::string> Keys;
};

struct UpdateUserPublisherDataRequest
{
    void Describe(Archive& archive);

    TextMap Data;
};

/// One page of a statistic's leaderboard: the highest value first; equal values in the order they were reached, then
/// by player id. `StartPosition` counts from 0.
struct GetLeaderboardRequest
{
    void Describe(Archive& archive);

    std::string StatisticName;
    int StartPosition = 0;
    int MaxResultsCount = 10;
};

/// The page around a player (empty `PlayerId`: the signed-in player), with him in it.
struct GetLeaderboardAroundPlayerRequest
{
    void Describe(Archive& archive);

    std::string StatisticName;
    std::string PlayerId;
    int MaxResultsCount = 10;
};

struct LeaderboardEntry
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
    std::int32_t StatValue = 0;
    /// From 0; no two rows share one.
    std::int32_t Position = 0;
};

struct GetLeaderboardAnswer
{
    void Describe(Archive& archive);

    std::vector<LeaderboardEntry> Leaderboard;
};

struct OwnedItem
{
    void Describe(Archive& archive);

    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::optional<std::int64_t> PurchaseDate;
    std::optional<std::int32_t> RemainingUses;
    std::string UnitCurrency;
    std::uint32_t UnitPrice = 0;
};

struct GetUserInventoryAnswer
{
    void Describe(Archive& archive);

    std::vector<OwnedItem> Inventory;
    std::vector<std::pair<std::string, std::int32_t>> VirtualCurrency;
};
}
