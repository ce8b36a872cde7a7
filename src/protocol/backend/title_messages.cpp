/*
 * Names the members of the news, title data, catalog and challenge records to an `Archive`. The
 * challenge records nest: `Challenges` holds the lists, each list its `Challenge` entries, and
 * each entry its rewards, with a `Describe` at every level.
 */
#include "protocol/backend/title_messages.h"

namespace Crovask::Protocol::Backend
{
void GetTitleNewsRequest::Describe(Archive& archive)
{
    archive.Member("Count", Count);
}

void NewsEntry::Describe(Archive& archive)
{
    archive.Member("NewsId", NewsId);
    archive.Member("Timestamp", Timestamp);
    archive.Member("Title", Title);
    // One string to the archive: the JSON inside it is not described here, so its keys are no
    // members of this record.
    archive.Member("Body", Body);
}

void GetTitleNewsAnswer::Describe(Archive& archive)
{
    archive.Member("News", News);
}

void GetTitleDataRequest::Describe(Archive& archive)
{
    archive.Member("Keys", Keys);
}

void GetTitleDataAnswer::Describe(Archive& archive)
{
    archive.Member("Data", Data);
}

void GetCatalogItemsRequest::Describe(Archive& archive)
{
    archive.Member("CatalogVersion", CatalogVersion);
}

void CatalogItem::Describe(Archive& archive)
{
    archive.Member("ItemId", ItemId);
    archive.Member("ItemClass", ItemClass);
    archive.Member("DisplayName", DisplayName);
    archive.Member("Tags", Tags);
    archive.Member("ItemImageUrl", ItemImageUrl);
    archive.Member("CustomData", CustomData);
}

void GetCatalogItemsAnswer::Describe(Archive& archive)
{
    archive.Member("Catalog", Catalog);
}

void ChallengeReward::Describe(Archive& archive)
{
    archive.Member("id", id);
    archive.Member("catalog", catalog);
    archive.Member("type", type);
}

void Challenge::Describe(Archive& archive)
{
    archive.Member("id", id);
    archive.Member("title", title);
    archive.Member("description", description);
    archive.Member("stat", stat);
    archive.Member("amount", amount);
    archive.Member("dateAdded", dateAdded);
    archive.Member("rewards", rewards);
}

void ResettableChallengeList::Describe(Archive& archive)
{
    archive.Member("challenges", challenges);
    // Unix seconds: a daily list last reset at 1700006400, which is 00:00 UTC, has its `nextReset`
    // 86400 later, at 1700092800.
    archive.Member("lastReset", lastReset);
    archive.Member("nextReset", nextReset);
}

void PersistentChallengeList::Describe(Archive& archive)
{
    archive.Member("challenges", challenges);
}

void Challenges::Describe(Archive& archive)
{
    // These names begin with a capital while those inside the lists do not; the literals keep that
    // difference.
    archive.Member("Daily", Daily);
    archive.Member("Weekly", Weekly);
    archive.Member("Monthly", Monthly);
    archive.Member("Persistent", Persistent);
}
}
