#include "liveops/backend/backend_title_services.h"

#include "liveops/backend/backend_call.h"

namespace Crovask::LiveOpsPlatformInterface
{
using Json::Reader;
using Json::Value;

namespace
{
/// The services' common part, open to them.
class Calls final : public BackendService
{
public:
    using BackendService::BackendService;
    using BackendService::Start;
    using BackendService::StartVoid;

    template <class OnDone>
    void RunFunction(std::string name, Value argument, OnDone onDone)
    {
        _calls.Run([&] { return ResolveFunction(_client, std::move(name), std::move(argument), std::move(onDone)); })
            .Forget();
    }

private:
    template <class OnDone>
    static Task<> ResolveFunction(BackendClient& client, std::string name, Value argument, OnDone onDone)
    {
        onDone(co_await Utility::ExecuteVoidCloudScript(client, std::move(name), std::move(argument), true));
    }
};

Calls& Of(const std::unique_ptr<BackendService>& calls)
{
    return static_cast<Calls&>(*calls);
}

/// One entry of the news: its body is JSON of its own, with the article's type, title, description and image. An
/// entry that cannot be read is left out, so that one bad article does not hide the others.
std::optional<News> ReadNews(Reader entry)
{
    std::string body;
    News news;
    try
    {
        entry("Body", body);
        Reader article(Json::Parse(body, "a news article"), "a news article");
        article("type", news.type);
        if (news.type != BackendGameOpsService::NEWS_TITLE_NEWS)
            return std::nullopt;
        article("title", news.title);
        article("description", news.description);
        article("image", news.image);
        // The entry's own id and time stand, whatever the body says.
        news.id.clear();
        entry("NewsId", news.id);
        news.date = Json::Time(entry, "Timestamp").value_or(DateTime{});
        return news;
    }
    catch (const DataError& error)
    {
        Log::Warning("LIVEOPS: A news entry is left out: {}", error.what());
        return std::nullopt;
    }
}
}

BackendGameOpsService::BackendGameOpsService(BackendClient& client) : _calls(std::make_unique<Calls>(client)) {}
BackendGameOpsService::~BackendGameOpsService() = default;

void BackendGameOpsService::GetNews(int count, Success<const std::vector<News>&> onSuccess, Failure onFailure)
{
    Of(_calls).Start<std::vector<News>>(
        "GetTitleNews", {{"Count", count}},
        [](const Value& answer) {
            std::vector<News> news;
            Json::ForEach(Reader(answer, "the news"), "News", [&](Reader entry) {
                if (std::optional<News> article = ReadNews(entry))
                    news.push_back(std::move(*article));
            });
            return news;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendGameOpsService::GetChallenges(Success<const Challenges&> onSuccess, Failure onFailure)
{
    Of(_calls).Start<Challenges>(
        "GetTitleData", {{"Keys", Value::array({CHALLENGE_TITLE_DATA})}},
        [](const Value& answer) {
            const Value& data = Json::Require(Reader(answer, "the title data"), "Data");
            const Value* entry = Reader(data, "the title data").Find(CHALLENGE_TITLE_DATA);
            if (!entry || !entry->is_string())
                throw Refusal{{404, "No challenges found"}};
            std::optional<Challenges> challenges = ChallengesFromJson(entry->get<std::string>());
            if (!challenges)
                throw Refusal{{404, "No challenges found"}};
            return *challenges;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendGameOpsService::GetTitleConfig(const std::vector<std::string>& /*keys*/,
                                           Success<const std::map<std::string, std::string>&> onSuccess,
                                           Failure onFailure)
{
    Of(_calls).Start<std::map<std::string, std::string>>(
        "GetTitleData", Value::object(),
        [](const Value& answer) {
            const Value& data = Json::Require(Reader(answer, "the title data"), "Data");
            if (!data.is_object())
                throw DataError("the title data is not an object");
            std::map<std::string, std::string> entries;
            for (const auto& [key, value] : data.items())
            {
                if (!value.is_string())
                    throw DataError(fmt::format("the title data {} is not a text", key));
                entries[key] = value.get<std::string>();
            }
            return entries;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendGameOpsService::GetLeaderboards(const std::string& statisticName, int startPosition, int maxResultsCount,
                                            Success<const std::vector<LeaderboardUser>&> onSuccess,
                                            Failure onFailure)
{
    const Value request{
        {"StatisticName", statisticName}, {"StartPosition", startPosition}, {"MaxResultsCount", maxResultsCount}};
    Of(_calls).Start<std::vector<LeaderboardUser>>(
        "GetLeaderboard", request,
        [](const Value& answer) {
            std::vector<LeaderboardUser> rows;
            Json::ForEach(Reader(answer, "the leaderboard"), "Leaderboard", [&](Reader row) {
                LeaderboardUser& user = rows.emplace_back();
                row("PlayerId", user.PlayerId);
                row("DisplayName", user.DisplayName);
                row("AvatarUrl", user.AvatarUrl);
                row("StatValue", user.StatValue);
                row("Position", user.Position);
            });
            return rows;
        },
        std::move(onSuccess), std::move(onFailure));
}

BackendEconomyService::BackendEconomyService(BackendClient& client) : _calls(std::make_unique<Calls>(client)) {}
BackendEconomyService::~BackendEconomyService() = default;

void BackendEconomyService::GetUserInventory(Success<const Inventory&> onSuccess, Failure onFailure)
{
    Of(_calls).Start<Inventory>(
        "GetUserInventory", Value::object(),
        [](const Value& answer) {
            Inventory inventory;
            Reader reader(answer, "the inventory");
            if (const Value* currencies = reader.Find("VirtualCurrency"))
            {
                Reader balances(*currencies, "the currencies");
                for (const auto& [code, value] : currencies->items())
                    balances(code, inventory.VirtualCurrency[code]);
            }
            Json::ForEach(reader, "Inventory", [&](Reader entry) {
                OwnedItem& item = inventory.Items.emplace_back();
                entry("DisplayName", item.DisplayName);
                entry("ItemClass", item.ItemClass);
                entry("ItemId", item.ItemId);
                item.PurchaseDate = Json::Time(entry, "PurchaseDate").value_or(std::chrono::system_clock::now());
                item.RemainingUses = 1;
                entry("RemainingUses", item.RemainingUses);
                entry("UnitCurrency", item.UnitCurrency);
                entry("UnitPrice", item.UnitPrice);
                entry("CatalogVersion", item.CatalogVersion);
            });
            return inventory;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendEconomyService::GetCatalogItems(const std::string& catalogName,
                                            Success<const std::vector<CatalogItem>&> onSuccess, Failure onFailure)
{
    Of(_calls).Start<std::vector<CatalogItem>>(
        "GetCatalogItems", {{"CatalogVersion", catalogName}},
        [](const Value& answer) {
            std::vector<CatalogItem> items;
            Json::ForEach(Reader(answer, "the catalog"), "Catalog", [&](Reader entry) {
                CatalogItem& item = items.emplace_back();
                entry("Tags", item.Tags);
                entry("ItemId", item.ItemId);
                entry("DisplayName", item.DisplayName);
                entry("ItemImageUrl", item.ItemImageUrl);
                entry("CustomData", item.CustomData);
            });
            return items;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendEconomyService::GrantUserItems(const std::string& catalogVersion, const std::vector<std::string>& itemIds,
                                           Success<> onSuccess, Failure onFailure)
{
    Of(_calls).RunFunction(GRANT_ITEM_FUNCTION_CALL, {{"CatalogVersion", catalogVersion}, {"ItemIds", itemIds}},
                           [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                               const std::optional<FailureCallback>& fail) {
                               Utility::ResolveCloudScript(fail, onSuccess, onFailure);
                           });
}
}
