#pragma once

#include "protocol/backend/common_messages.h"

/// The records of what the title's operators publish for every player: news, title data, catalogs, challenges.
namespace Crovask::Protocol::Backend
{
/// The title data keys that the server fills itself.
namespace TitleKeys
{
/// The active challenges, whose daily, weekly and monthly `lastReset` and `nextReset` the server sets from its clock.
inline constexpr std::string_view ActiveChallenges = "ActiveChallenges";
/// Where avatar pictures are fetched from: this server's /files/avatars/.
inline constexpr std::string_view AvatarUrl = "AvatarURL";
}

/// The catalogs of the title.
namespace Catalogs
{
inline constexpr std::string_view Ranks = "Ranks";
inline constexpr std::string_view Avatars = "Avatars";
/// The tag of a catalog item that every player may use without holding it.
inline constexpr std::string_view FreeTag = "FREE";
}

struct GetTitleNewsRequest
{
    void Describe(Archive& archive);

    int Count = 10;
};

/// One news entry. `Body` is JSON text: an object with "type" ("news" or "event") and, for news, "title",
/// "description" and "image".
struct NewsEntry
{
    void Describe(Archive& archive);

    std::string NewsId;
    std::int64_t Timestamp = 0;
    std::string Title;
    std::string Body;
};

struct GetTitleNewsAnswer
{
    void Describe(Archive& archive);

    /// Newest first.
    std::vector<NewsEntry> News;
};

/// Empty `Keys` is every entry.
struct GetTitleDataRequest
{
    void Describe(Archive& archive);

    std::vector<std::string> Keys;
};

struct GetTitleDataAnswer
{
    void Describe(Archive& archive);

    TextMap Data;
};

struct GetCatalogItemsRequest
{
    void Describe(Archive& archive);

    std::string CatalogVersion;
};

struct CatalogItem
{
    void Describe(Archive& archive);

    std::string ItemId;
    std::string ItemClass;
    std::string DisplayName;
    std::vector<std::string> Tags;
    std::string ItemImageUrl;
    std::string CustomData;
};

struct GetCatalogItemsAnswer
{
    void Describe(Archive& archive);

    /// In the catalog's order.
    std::vector<CatalogItem> Catalog;
};

/// The request of trackTitleUsage.
struct TitleUsage
{
    static TitleUsage From(const FunctionArgument& argument) { return {argument.inputValue}; }
    FunctionArgument Argument() const { return {.inputValue = inputValue}; }

    std::string inputValue;
};

/// The request of grantUserItems.
struct ItemGrant
{
    static ItemGrant From(const FunctionArgument& argument) { return {argument.CatalogVersion, argument.ItemIds}; }
    FunctionArgument Argument() const { return {.CatalogVersion = CatalogVersion, .ItemIds = ItemIds}; }

    std::string CatalogVersion;
    std::vector<std::string> ItemIds;
};

// -- The text of the title data "ActiveChallenges" ---------------------------------------------------------------

struct ChallengeReward
{
    void Describe(Archive& archive);

    std::string id;
    std::string catalog;
    /// "Rank" for an item of the catalog "Ranks".
    std::string type;
};

/// Reach `amount` in the statistic `stat` within the period.
struct Challenge
{
    void Describe(Archive& archive);

    std::string id;
    std::string title;
    std::string description;
    std::string stat;
    std::int32_t amount = 0;
    std::int64_t dateAdded = 0;
    std::vector<ChallengeReward> rewards;
};

/// The challenges of a period that starts again at `nextReset`. Both times are Unix seconds, set by the server.
struct ResettableChallengeList
{
    void Describe(Archive& archive);

    std::vector<Challenge> challenges;
    std::int64_t lastReset = 0;
    std::int64_t nextReset = 0;
};

struct PersistentChallengeList
{
    void Describe(Archive& archive);

    std::vector<Challenge> challenges;
};

/// Daily from 00:00 UTC, weekly from Monday 00:00 UTC, monthly from the first of the month 00:00 UTC.
struct Challenges
{
    void Describe(Archive& archive);

    ResettableChallengeList Daily;
    ResettableChallengeList Weekly;
    ResettableChallengeList Monthly;
    PersistentChallengeList Persistent;
};
}
