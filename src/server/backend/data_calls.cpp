#include "server/backend/calls.h"

#include <fmt/format.h>

namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;
using Store::Rows;
using Store::Session;
using Store::Value;

constexpr std::size_t MaxStatisticNameLength = 64;
constexpr std::size_t MaxKeyLength = 64;
constexpr std::string_view Public = "Public";
constexpr std::string_view Private = "Private";

void RequireStatisticNames(const std::vector<std::string>& names)
{
    Require(names.size() <= MaxStatistics, fmt::format("At most {} statistics a request", MaxStatistics));
    for (const std::string& name : names)
        RequireKey(name, MaxStatisticNameLength, "A statistic name");
}

void RequireDataKeys(const std::vector<std::string>& keys)
{
    Require(keys.size() <= MaxDataKeys, fmt::format("At most {} keys a request", MaxDataKeys));
    for (const std::string& key : keys)
        RequireKey(key, MaxKeyLength, "A key");
}

void RequireData(const TextMap& data)
{
    Require(data.size() <= MaxDataKeys, fmt::format("At most {} entries a request", MaxDataKeys));
    for (const auto& [key, value] : data)
    {
        RequireKey(key, MaxKeyLength, "A key");
        RequireText(value, MaxDataValueBytes, "A value");
    }
}

GetStatisticsAnswer GetStatistics(CallContext& context, const GetStatisticsRequest& request)
{
    RequireStatisticNames(request.StatisticNames);
    GetStatisticsAnswer answer;
    if (request.StatisticNames.empty())
        return answer;
    std::vector<Value> parameters{context.PlayerId};
    parameters.insert(parameters.end(), request.StatisticNames.begin(), request.StatisticNames.end());
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run(fmt::format("SELECT name, value FROM statistics WHERE player_id = ? AND name IN ({}) "
                                       "ORDER BY name",
                                       Placeholders(request.StatisticNames.size())),
                           parameters);
    });
    for (std::size_t row = 0; row < rows.Size(); ++row)
        answer.Statistics.push_back({rows.Text(row, 0), static_cast<std::int32_t>(rows.Integer(row, 1))});
    return answer;
}

Empty UpdateStatistics(CallContext& context, const UpdateStatisticsRequest& request)
{
    Require(request.Statistics.size() <= MaxStatistics, fmt::format("At most {} statistics a request", MaxStatistics));
    for (const StatisticValue& statistic : request.Statistics)
        RequireKey(statistic.StatisticName, MaxStatisticNameLength, "A statistic name");
    // The last write wins. A value that does not change keeps the time it was reached, by which ties are ranked.
    context.Database.Write([&](Session& session) {
        for (const StatisticValue& statistic : request.Statistics)
        {
            const std::int64_t value = statistic.Value;
            const Rows old = session.Run("SELECT value FROM statistics WHERE player_id = ? AND name = ?",
                                         {context.PlayerId, statistic.StatisticName});
            if (!old.Empty() && old.Integer(0, 0) == value)
                continue;
            if (old.Empty())
                session.Run("INSERT INTO statistics (player_id, name, value, updated) VALUES (?, ?, ?, ?)",
                            {context.PlayerId, statistic.StatisticName, value, context.Now});
            else
            {
                session.Run("UPDATE statistics SET value = ?, updated = ? WHERE player_id = ? AND name = ?",
                            {value, context.Now, context.PlayerId, statistic.StatisticName});
                session.Run("UPDATE statistic_counts SET players = players - 1 WHERE name = ? AND value = ?",
                            {statistic.StatisticName, old.Integer(0, 0)});
                session.Run("DELETE FROM statistic_counts WHERE name = ? AND value = ? AND players <= 0",
                            {statistic.StatisticName, old.Integer(0, 0)});
            }
            session.Run("INSERT INTO statistic_counts (name, value, players) VALUES (?, ?, 1) "
                        "ON CONFLICT (name, value) DO UPDATE SET players = statistic_counts.players + 1",
                        {statistic.StatisticName, value});
        }
    });
    return {};
}

/// Reads entries of user data (`publicOnly`: only those others may read) or of publisher data.
DataMap ReadData(CallContext& context, std::string_view table, const std::string& playerId,
                 const std::vector<std::string>& keys, bool publicOnly)
{
    std::vector<Value> parameters{playerId};
    std::string sql = table == "user_data"
                          ? "SELECT key, value, updated, public_read FROM user_data WHERE player_id = ?"
                          : "SELECT key, value, updated, 0 FROM publisher_data WHERE player_id = ?";
    if (publicOnly)
        sql += " AND public_read = 1";
    if (!keys.empty())
    {
        sql += fmt::format(" AND key IN ({})", Placeholders(keys.size()));
        parameters.insert(parameters.end(), keys.begin(), keys.end());
    }
    sql += " ORDER BY key";
    const Rows rows = context.Database.Read([&](Session& session) { return session.Run(sql, parameters); });
    DataMap data;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        data.emplace_back(rows.Text(row, 0), DataRecord{rows.Text(row, 1), rows.Integer(row, 2),
                                                        std::string(rows.Integer(row, 3) != 0 ? Public : Private)});
    return data;
}

GetUserDataAnswer GetUserData(CallContext& context, const GetUserDataRequest& request)
{
    RequireDataKeys(request.Keys);
    const bool own = request.PlayerId.empty() || request.PlayerId == context.PlayerId;
    if (!own && !IsPlayerId(request.PlayerId))
        throw BackendError(404, Codes::UserNotFound, "No such player");
    return {ReadData(context, "user_data", own ? context.PlayerId : request.PlayerId, request.Keys, !own)};
}

Empty UpdateUserData(CallContext& context, const UpdateUserDataRequest& request)
{
    RequireData(request.Data);
    RequireDataKeys(request.KeysToRemove);
    Require(request.Permission == Public || request.Permission == Private,
            "The permission is \"Public\" or \"Private\"");
    const std::int64_t isPublic = request.Permission == Public ? 1 : 0;
    context.Database.Write([&](Session& session) {
        for (const auto& [key, value] : request.Data)
            session.Run("INSERT INTO user_data (player_id, key, value, public_read, updated) VALUES (?, ?, ?, ?, ?) "
                        "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
                        "public_read = excluded.public_read, updated = excluded.updated",
                        {context.PlayerId, key, value, isPublic, context.Now});
        for (const std::string& key : request.KeysToRemove)
            session.Run("DELETE FROM user_data WHERE player_id = ? AND key = ?", {context.PlayerId, key});
    });
    return {};
}

GetUserDataAnswer GetUserPublisherData(CallContext& context, const GetUserPublisherDataRequest& request)
{
    RequireDataKeys(request.Keys);
    return {ReadData(context, "publisher_data", context.PlayerId, request.Keys, false)};
}

Empty UpdateUserPublisherData(CallContext& context, const UpdateUserPublisherDataRequest& request)
{
    RequireData(request.Data);
    context.Database.Write([&](Session& session) {
        for (const auto& [key, value] : request.Data)
            session.Run("INSERT INTO publisher_data (player_id, key, value, updated) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, updated = excluded.updated",
                        {context.PlayerId, key, value, context.Now});
    });
    return {};
}

// -- Leaderboards ----------------------------------------------------------------------------------------------------
// A leaderboard is the statistic's rows in the order of the index statistics_by_rank: the highest value first, equal
// values by the time they were reached, then by player id. So no two rows share a position.

constexpr std::string_view RowColumns =
    "SELECT s.player_id, p.display_name, p.avatar_url, s.value, s.updated FROM statistics s "
    "JOIN players p ON p.id = s.player_id WHERE s.name = ? ";

void AddRows(GetLeaderboardAnswer& answer, const CallContext& context, const Rows& rows, std::int64_t firstPosition,
             std::size_t from, std::size_t to, bool reversed)
{
    for (std::size_t index = from; index < to; ++index)
    {
        const std::size_t row = reversed ? to - 1 - (index - from) : index;
        answer.Leaderboard.push_back({rows.Text(row, 0), rows.Text(row, 1), FileAddress(context, rows.Text(row, 2)),
                                      static_cast<std::int32_t>(rows.Integer(row, 3)),
                                      static_cast<std::int32_t>(firstPosition + (index - from))});
    }
}

GetLeaderboardAnswer GetLeaderboard(CallContext& context, const GetLeaderboardRequest& request)
{
    RequireKey(request.StatisticName, MaxStatisticNameLength, "The statistic name");
    Require(request.StartPosition >= 0, "The start position is 0 or more");
    Require(request.MaxResultsCount >= 1 && request.MaxResultsCount <= MaxLeaderboardRows,
            fmt::format("A page has 1 to {} rows", MaxLeaderboardRows));
    const std::int64_t start = request.StartPosition;
    const Rows rows = context.Database.Read([&](Session& session) {
        // The value at which the page starts, from the players a value: then only its ties are stepped over.
        const Rows at = session.Run(
            "SELECT value, above FROM (SELECT value, SUM(players) OVER (ORDER BY value DESC ROWS UNBOUNDED PRECEDING) "
            "- players AS above FROM statistic_counts WHERE name = ?) counted WHERE above <= ? "
            "ORDER BY value LIMIT 1",
            {request.StatisticName, start});
        if (at.Empty())
            return Rows();
        return session.Run(
            std::string(RowColumns) + "AND s.value <= ? ORDER BY s.value DESC, s.updated, s.player_id LIMIT ? OFFSET ?",
            {request.StatisticName, at.Integer(0, 0), std::int64_t(request.MaxResultsCount), start - at.Integer(0, 1)});
    });
    GetLeaderboardAnswer answer;
    AddRows(answer, context, rows, request.StartPosition, 0, rows.Size(), false);
    return answer;
}

GetLeaderboardAnswer GetLeaderboardAroundPlayer(CallContext& context, const GetLeaderboardAroundPlayerRequest& request)
{
    RequireKey(request.StatisticName, MaxStatisticNameLength, "The statistic name");
    Require(request.MaxResultsCount >= 1 && request.MaxResultsCount <= MaxLeaderboardRows,
            fmt::format("A page has 1 to {} rows", MaxLeaderboardRows));
    const std::string playerId = request.PlayerId.empty() ? context.PlayerId : request.PlayerId;
    Require(IsPlayerId(playerId), "That is not a player id");
    return context.Database.Read([&](Session& session) {
        GetLeaderboardAnswer answer;
        const Rows own = session.Run("SELECT value, updated FROM statistics WHERE player_id = ? AND name = ?",
                                     {playerId, request.StatisticName});
        if (own.Empty())
            return answer;
        const std::int64_t value = own.Integer(0, 0);
        const std::int64_t updated = own.Integer(0, 1);
        // Players ranked before him: those of higher values, counted by value, and his ties that reached it first.
        constexpr std::string_view before =
            "(s.value > ? OR (s.value = ? AND (s.updated < ? OR (s.updated = ? AND s.player_id < ?))))";
        const std::int64_t position =
            session
                .Run("SELECT COALESCE(SUM(players), 0) FROM statistic_counts WHERE name = ? AND value > ?",
                     {request.StatisticName, value})
                .Integer(0, 0) +
            session
                .Run("SELECT COUNT(*) FROM statistics s WHERE s.name = ? AND s.value = ? AND "
                     "(s.updated < ? OR (s.updated = ? AND s.player_id < ?))",
                     {request.StatisticName, value, updated, updated, playerId})
                .Integer(0, 0);
        const std::int64_t wanted = request.MaxResultsCount;
        const Rows above = session.Run(
            fmt::format("{}AND {} ORDER BY s.value, s.updated DESC, s.player_id DESC LIMIT ?", RowColumns, before),
            {request.StatisticName, value, value, updated, updated, playerId, (wanted - 1) / 2});
        const Rows from = session.Run(
            fmt::format("{}AND NOT {} ORDER BY s.value DESC, s.updated, s.player_id LIMIT ?", RowColumns, before),
            {request.StatisticName, value, value, updated, updated, playerId,
             wanted - static_cast<std::int64_t>(above.Size())});
        AddRows(answer, context, above, position - static_cast<std::int64_t>(above.Size()), 0, above.Size(), true);
        AddRows(answer, context, from, position, 0, from.Size(), false);
        return answer;
    });
}

// -- Inventory -------------------------------------------------------------------------------------------------------

GetUserInventoryAnswer GetUserInventory(CallContext& context, const Empty&)
{
    const Rows rows = context.Database.Read([&](Session& session) {
        return session.Run("SELECT i.catalog, i.item_id, i.granted, c.display_name FROM inventory i "
                           "LEFT JOIN catalog_items c ON c.catalog = i.catalog AND c.item_id = i.item_id "
                           "WHERE i.player_id = ? ORDER BY i.granted, i.catalog, i.item_id",
                           {context.PlayerId});
    });
    GetUserInventoryAnswer answer;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        answer.Inventory.push_back({.ItemId = rows.Text(row, 1),
                                    .ItemInstanceId = rows.Text(row, 0) + ":" + rows.Text(row, 1),
                                    .CatalogVersion = rows.Text(row, 0),
                                    .DisplayName = rows.Text(row, 3),
                                    .PurchaseDate = rows.Integer(row, 2)});
    return answer;
}
}

void AddDataCalls(CallTable& calls)
{
    calls.emplace(Calls::GetStatistics, Signed(&GetStatistics));
    calls.emplace(Calls::UpdateStatistics, Signed(&UpdateStatistics));
    calls.emplace(Calls::GetUserData, Signed(&GetUserData));
    calls.emplace(Calls::UpdateUserData, Signed(&UpdateUserData));
    calls.emplace(Calls::GetUserPublisherData, Signed(&GetUserPublisherData));
    calls.emplace(Calls::UpdateUserPublisherData, Signed(&UpdateUserPublisherData));
    calls.emplace(Calls::GetLeaderboard, Signed(&GetLeaderboard));
    calls.emplace(Calls::GetLeaderboardAroundPlayer, Signed(&GetLeaderboardAroundPlayer));
    calls.emplace(Calls::GetUserInventory, Signed(&GetUserInventory));
}
}
