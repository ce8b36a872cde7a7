#include "server/backend/calls.h"
#include "server/backend/title_content.h"

#include <fmt/format.h>

namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;
using Store::Rows;
using Store::Session;
using Store::Value;

constexpr int MaxNews = 100;

/// Every "{files}" of an operator's text, as the client reaches this server.
std::string WithFileAddresses(const CallContext& context, std::string text)
{
    constexpr std::string_view marker = "{files}";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
    {
        text.replace(at, marker.size(), context.FilesAddress);
        at += context.FilesAddress.size();
    }
    return text;
}

GetTitleNewsAnswer GetTitleNews(CallContext& context, const GetTitleNewsRequest& request)
{
    Require(request.Count >= 1 && request.Count <= MaxNews, fmt::format("Ask for 1 to {} news entries", MaxNews));
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run("SELECT id, published, title, body FROM news WHERE published <= ? "
                           "ORDER BY published DESC, id LIMIT ?",
                           {context.Now, std::int64_t(request.Count)});
    });
    GetTitleNewsAnswer answer;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        answer.News.push_back({rows.Text(row, 0), rows.Integer(row, 1), rows.Text(row, 2),
                               WithFileAddresses(context, rows.Text(row, 3))});
    return answer;
}

GetTitleDataAnswer GetTitleData(CallContext& context, const GetTitleDataRequest& request)
{
    Require(request.Keys.size() <= MaxDataKeys, fmt::format("At most {} keys a request", MaxDataKeys));
    for (const std::string& key : request.Keys)
        RequireKey(key, 64, "A key");
    std::vector<Value> parameters(request.Keys.begin(), request.Keys.end());
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run(request.Keys.empty()
                               ? std::string("SELECT key, value FROM title_data ORDER BY key")
                               : fmt::format("SELECT key, value FROM title_data WHERE key IN ({}) ORDER BY key",
                                             Placeholders(request.Keys.size())),
                           parameters);
    });
    GetTitleDataAnswer answer;
    for (std::size_t row = 0; row < rows.Size(); ++row)
    {
        const std::string key = rows.Text(row, 0);
        // Without the server's reset times the game never downloads its timed statistics.
        answer.Data.emplace_back(key, key == TitleKeys::ActiveChallenges
                                          ? WithResetTimes(rows.Text(row, 1), NowSeconds(context))
                                          : WithFileAddresses(context, rows.Text(row, 1)));
    }
    return answer;
}

GetCatalogItemsAnswer GetCatalogItems(CallContext& context, const GetCatalogItemsRequest& request)
{
    RequireKey(request.CatalogVersion, 64, "The catalog");
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run("SELECT item_id, item_class, display_name, tags, image_url, custom_data FROM catalog_items "
                           "WHERE catalog = ? ORDER BY position",
                           {request.CatalogVersion});
    });
    GetCatalogItemsAnswer answer;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        answer.Catalog.push_back({rows.Text(row, 0), rows.Text(row, 1), rows.Text(row, 2),
                                  ReadBody<std::vector<std::string>>(rows.Text(row, 3)),
                                  WithFileAddresses(context, rows.Text(row, 4)), rows.Text(row, 5)});
    return answer;
}
}

void AddTitleCalls(CallTable& calls)
{
    calls.Register<Api::GetTitleNews>(&GetTitleNews);
    calls.Register<Api::GetTitleData>(&GetTitleData);
    calls.Register<Api::GetCatalogItems>(&GetCatalogItems);
}
}
