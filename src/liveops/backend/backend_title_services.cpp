/*
 * Fetches what is published for the title and what the player owns, and turns the wire answers
 * into the game's records. A method passes ServiceCalls a request and, where a value is wanted, a
 * function that makes the result from the answer. News and challenges arrive as JSON text inside
 * the answer and are read a second time here, while leaderboards and catalogs are handed on as
 * they are. An unreadable article costs just that article, but missing challenges fail the whole
 * call.
 */
#include "liveops/backend/backend_title_services.h"

#include "liveops/backend/service_calls.h"

namespace Crovask::LiveOps::Backend
{
namespace Wire = Protocol::Backend;

namespace
{
// The count is taken from the clock's epoch, so 1000 is one second after it.
DateTime FromMilliseconds(std::int64_t milliseconds)
{
    return DateTime(std::chrono::milliseconds(milliseconds));
}

/// One entry of the news: its body is JSON of its own, with the article's type, title, description and image. An
/// entry that cannot be read is left out, so that one bad article does not hide the others.
std::optional<News> ReadNews(const Wire::NewsEntry& entry)
{
    // The try spans the whole reading, so a DataError from the body's text or from one of its
    // fields ends in the same warning.
    try
    {
        const Json::Value body = Json::Parse(entry.Body, "a news article");
        Json::Reader article(body, "a news article");
        News news;
        article("type", news.type);
        // The type is read first, so an entry of another type, such as "event", is dropped without
        // a warning and before its other fields are looked at.
        if (news.type != BackendGameOpsService::NEWS_TITLE_NEWS)
            return std::nullopt;
        article("title", news.title);
        article("description", news.description);
        article("image", news.image);
        // The entry's own id and time stand, whatever the body says.
        news.id = entry.NewsId;
        news.date = FromMilliseconds(entry.Timestamp);
        return news;
    }
    catch (const DataError& error)
    {
        Log::Warning("LIVEOPS: A news entry is left out: {}", error.what());
        return std::nullopt;
    }
}
}

BackendGameOpsService::BackendGameOpsService(BackendClient& client) : _calls(std::make_unique<ServiceCalls>(client)) {}
BackendGameOpsService::~BackendGameOpsService() = default;

Task<Answer<std::vector<News>>> BackendGameOpsService::GetNews(int count)
{
    return _calls->Ask<Api::GetTitleNews, std::vector<News>>({.Count = count},
                                                             [](const Wire::GetTitleNewsAnswer& answer) {
                                                                 // Entries left out are not made up for: when 10 come
                                                                 // and 3 are dropped, the caller gets 7, in the
                                                                 // server's order.
                                                                 std::vector<News> news;
                                                                 for (const Wire::NewsEntry& entry : answer.News)
                                                                     if (std::optional<News> article = ReadNews(entry))
                                                                         news.push_back(std::move(*article));
                                                                 return news;
                                                             });
}

Task<Answer<Challenges>> BackendGameOpsService::GetChallenges()
{
    return _calls->Ask<Api::GetTitleData, Challenges>(
        {.Keys = {CHALLENGE_TITLE_DATA}}, [](const Wire::GetTitleDataAnswer& answer) {
            // The data is a list of pairs, not a map, so the key is searched for by its first
            // member.
            const auto entry = std::ranges::find(answer.Data, std::string_view(CHALLENGE_TITLE_DATA),
                                                 &std::pair<std::string, std::string>::first);
            std::optional<Challenges> challenges;
            if (entry != answer.Data.end())
                challenges = ChallengesFromJson(entry->second);
            // A missing entry and a text that reads as no challenges both end here; the thrown
            // Refusal carries the 404 in place of a result.
            if (!challenges)
                throw Refusal{{Codes::NotFound, "No challenges found"}};
            return *challenges;
        });
}

Task<Answer<std::map<std::string, std::string>>> BackendGameOpsService::GetTitleConfig(
    const std::vector<std::string>& /*keys*/)
{
    return _calls->Ask<Api::GetTitleData, std::map<std::string, std::string>>(
        {}, [](const Wire::GetTitleDataAnswer& answer) {
            // Copies the answer's pairs into a map, for callers that look values up by key.
            return std::map<std::string, std::string>(answer.Data.begin(), answer.Data.end());
        });
}

Task<Answer<std::vector<LeaderboardUser>>> BackendGameOpsService::GetLeaderboards(const std::string& statisticName,
                                                                                  int startPosition,
                                                                                  int maxResultsCount)
{
    // The lambda takes the answer by value, so the list can be moved out of it instead of copied.
    return _calls->Ask<Api::GetLeaderboard, std::vector<LeaderboardUser>>(
        {.StatisticName = statisticName, .StartPosition = startPosition, .MaxResultsCount = maxResultsCount},
        [](Wire::GetLeaderboardAnswer answer) { return std::move(answer.Leaderboard); });
}

BackendEconomyService::BackendEconomyService(BackendClient& client) : _calls(std::make_unique<ServiceCalls>(client)) {}
BackendEconomyService::~BackendEconomyService() = default;

Task<Answer<Inventory>> BackendEconomyService::GetUserInventory()
{
    return _calls->Ask<Api::GetUserInventory, Inventory>({}, [](const Wire::GetUserInventoryAnswer& answer) {
        Inventory inventory;
        inventory.VirtualCurrency.insert(answer.VirtualCurrency.begin(), answer.VirtualCurrency.end());
        // What the server leaves out is filled in: an item without a purchase date gets the
        // present time, and one without a count of uses gets 1. A count of 0 that the server does
        // give stays 0.
        for (const Wire::OwnedItem& owned : answer.Inventory)
            inventory.Items.push_back({.DisplayName = owned.DisplayName,
                                       .ItemClass = owned.ItemClass,
                                       .ItemId = owned.ItemId,
                                       .PurchaseDate = owned.PurchaseDate ? FromMilliseconds(*owned.PurchaseDate)
                                                                          : std::chrono::system_clock::now(),
                                       .RemainingUses = owned.RemainingUses.value_or(1),
                                       .UnitCurrency = owned.UnitCurrency,
                                       .UnitPrice = owned.UnitPrice,
                                       .CatalogVersion = owned.CatalogVersion});
        return inventory;
    });
}

Task<Answer<std::vector<CatalogItem>>> BackendEconomyService::GetCatalogItems(const std::string& catalogName)
{
    // As with the leaderboard, the answer is the lambda's own and its list is moved out.
    return _calls->Ask<Api::GetCatalogItems, std::vector<CatalogItem>>(
        {.CatalogVersion = catalogName}, [](Wire::GetCatalogItemsAnswer answer) { return std::move(answer.Catalog); });
}

Task<Answer<>> BackendEconomyService::GrantUserItems(const std::string& catalogVersion,
                                                     const std::vector<std::string>& itemIds)
{
    // Tells just whether the grant succeeded; to see the items, the inventory has to be fetched
    // again.
    return _calls->Tell<Api::GrantUserItems>({.CatalogVersion = catalogVersion, .ItemIds = itemIds});
}
}
