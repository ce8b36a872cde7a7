/*
 * Serves the title content in the database to players, namely news, title data and catalog items,
 * and handles two server functions: one notes the titles a player uses, the other grants items
 * that challenges reward. The handlers check their request before they touch the database. Texts
 * are stored with the marker "{files}" in them and get the address only on the way out, because it
 * belongs to the call's context. Reset times are likewise worked out at the time of the call, both
 * for the client to read and for checking a grant. AddTitleCalls is the way in from outside.
 */
#include "server/backend/calls.h"
#include "server/backend/title_content.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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
        // Steps past the address just put in, so that the search ends even if an address held the
        // marker itself. With the marker at 5 and an address of 20 characters, the next search
        // starts at 25.
        at += context.FilesAddress.size();
    }
    return text;
}

// The query compares published with context.Now directly, so both have to count in one unit, the
// Unix milliseconds that ParseDate gives. Entries of the same time are ordered by id, which keeps
// their order the same from call to call.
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

// An empty list of keys asks for all of the title data. Otherwise a key without a row is simply
// absent from the answer, and a key named twice adds no second entry.
GetTitleDataAnswer GetTitleData(CallContext& context, const GetTitleDataRequest& request)
{
    Require(request.Keys.size() <= MaxDataKeys, fmt::format("At most {} keys a request", MaxDataKeys));
    for (const std::string& key : request.Keys)
        RequireKey(key, 64, "A key");
    // The keys travel as bound values and the SQL text gets only their placeholders, so both have
    // to agree in number. With no keys this is empty, which fits the query without placeholders.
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

// Items come in the order of the operator's list, which position holds. A catalog with no rows
// gives an empty answer, not an error.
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

// -- Server functions ------------------------------------------------------------------------------------------------

Empty TrackTitleUsage(CallContext& context, const TitleUsage& argument)
{
    if (argument.inputValue.empty())
        Fail("InvalidArguments", "inputValue is missing");
    RequireKey(argument.inputValue, 64, "inputValue");
    // A second call for the same title moves last_seen alone: calls at 1000 and 5000 leave
    // first_seen at 1000 and last_seen at 5000.
    context.Database.Write([&](Session& session) {
        session.Run("INSERT INTO title_usage (player_id, title, first_seen, last_seen) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (player_id, title) DO UPDATE SET last_seen = excluded.last_seen",
                    {context.PlayerId, argument.inputValue, context.Now, context.Now});
    });
    return {};
}

/// A statistic's value for a challenge of a period: the player statistic for the challenges that never reset, and
/// for the others the timed statistics his game keeps in the user data "timedStats", counted only when they are of
/// the current period.
std::int64_t Progress(Session& session, const CallContext& context, std::string_view period, const Challenge& challenge,
                      std::int64_t lastReset)
{
    if (period == "Persistent")
    {
        const Rows rows = session.Run("SELECT value FROM statistics WHERE player_id = ? AND name = ?",
                                      {context.PlayerId, challenge.stat});
        return rows.Empty() ? 0 : rows.Integer(0, 0);
    }
    const Rows rows =
        session.Run("SELECT value FROM user_data WHERE player_id = ? AND key = 'timedStats'", {context.PlayerId});
    if (rows.Empty())
        return 0;
    // The false makes parse return a discarded value instead of throwing when the text is no JSON.
    // That value is no object, so it counts as no progress.
    const nlohmann::json timed = nlohmann::json::parse(rows.Text(0, 0), nullptr, false);
    if (!timed.is_object() || !timed.contains(period) || !timed[period].is_object())
        return 0;
    const nlohmann::json& part = timed[period];
    // A LastReset before the period's start marks numbers of an earlier period. For a day starting
    // at 1796083200, 1795996800 gives 0, while 1796083200 itself counts.
    if (!part.contains("LastReset") || !part["LastReset"].is_number_integer() ||
        part["LastReset"].get<std::int64_t>() < lastReset || !part.contains("Stats") || !part["Stats"].is_array())
        return 0;
    // The first entry with the name and a whole number decides; one whose Value has another type
    // is passed over.
    for (const nlohmann::json& entry : part["Stats"])
        if (entry.is_object() && entry.value("Name", "") == challenge.stat && entry.contains("Value") &&
            entry["Value"].is_number_integer())
            return entry["Value"].get<std::int64_t>();
    return 0;
}

/// Grants items of a catalog, each only when the player has reached an active challenge that rewards it: the client
/// says which it thinks he earned, and the server checks.
Empty GrantUserItems(CallContext& context, const ItemGrant& argument)
{
    if (argument.CatalogVersion.empty() || argument.ItemIds.empty())
        Fail("InvalidArguments", "CatalogVersion and ItemIds are needed");
    if (argument.ItemIds.size() > MaxDataKeys)
        Fail("InvalidArguments", fmt::format("At most {} items a grant", MaxDataKeys));
    // Taken once, before the write begins, so that every item of the grant is judged by the same
    // challenges and reset times.
    const Challenges challenges = context.Title.ActiveChallenges(NowSeconds(context));
    context.Database.Write([&](Session& session) {
        for (const std::string& itemId : argument.ItemIds)
        {
            if (session
                    .Run("SELECT 1 FROM catalog_items WHERE catalog = ? AND item_id = ?",
                         {argument.CatalogVersion, itemId})
                    .Empty())
                Fail("ItemNotFound", fmt::format("The catalog {} has no such item", argument.CatalogVersion));
            bool earned = false;
            const auto lists = {std::pair{std::string_view("Daily"), &challenges.Daily},
                                std::pair{std::string_view("Weekly"), &challenges.Weekly},
                                std::pair{std::string_view("Monthly"), &challenges.Monthly}};
            // The id counts only together with its catalog, as in the key of inventory: the same
            // id in another catalog is another item.
            const auto rewards = [&](const Challenge& challenge) {
                for (const ChallengeReward& reward : challenge.rewards)
                    if (reward.id == itemId && reward.catalog == argument.CatalogVersion)
                        return true;
                return false;
            };
            // The order of the conditions saves queries: Progress runs only for a challenge that
            // rewards the item, and no longer once one is reached. The period names double as the
            // keys of "timedStats".
            for (const auto& [period, list] : lists)
                for (const Challenge& challenge : list->challenges)
                    earned = earned || (rewards(challenge) && Progress(session, context, period, challenge,
                                                                       list->lastReset) >= challenge.amount);
            // The 0 for the last reset has no effect, since Progress answers "Persistent" from the
            // statistics table before it looks at it.
            for (const Challenge& challenge : challenges.Persistent.challenges)
                earned = earned || (rewards(challenge) &&
                                    Progress(session, context, "Persistent", challenge, 0) >= challenge.amount);
            if (!earned)
                Fail("NotEarned", "No challenge reached rewards that item");
            // An item already held keeps its row and its first granted time, and asking for it
            // again still succeeds.
            session.Run("INSERT INTO inventory (player_id, catalog, item_id, granted) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (player_id, catalog, item_id) DO NOTHING",
                        {context.PlayerId, argument.CatalogVersion, itemId, context.Now});
        }
    });
    return {};
}
}

void AddTitleCalls(CallTable& calls)
{
    calls.Register<Api::GetTitleNews>(&GetTitleNews);
    calls.Register<Api::GetTitleData>(&GetTitleData);
    calls.Register<Api::GetCatalogItems>(&GetCatalogItems);
    calls.Register<Api::TrackTitleUsage>(&TrackTitleUsage);
    calls.Register<Api::GrantUserItems>(&GrantUserItems);
}
}
