#include "server/backend/calls.h"
#include "server/backend/statistic_blocks.h"

#include <fmt/format.h>

#include <map>

namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;
using Store::Rows;
using Store::Session;
using Store::Value;

constexpr std::string_view Public = "Public";
constexpr std::string_view Private = "Private";

void RequireDataKeys(const std::vector<std::string>& keys)
{
    Require(keys.size() <= MaxDataKeys, fmt::format("At most {} keys a request", MaxDataKeys));
    for (const std::string& key : keys)
        RequireKey(key, MaxDataKeyBytes, "A key");
}

void RequireData(const TextMap& data)
{
    Require(data.size() <= MaxDataKeys, fmt::format("At most {} entries a request", MaxDataKeys));
    for (const auto& [key, value] : data)
    {
        RequireKey(key, MaxDataKeyBytes, "A key");
        RequireText(value, MaxDataValueBytes, "A value");
    }
}

GetStatisticsAnswer GetStatistics(CallContext& context, const GetStatisticsRequest& request)
{
    RequireRule(Rules::StatisticNamesFault(request.StatisticNames));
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

// -- The counts that leaderboards read --------------------------------------------------------------------------------

/// Adds each change to its count, in key order (the order in which every writer locks them), and drops counts that
/// reach 0. One statement for all, and one more for the dropping.
void AddToCounts(Session& session, std::string_view table, std::string_view key,
                 const std::map<std::pair<std::string, std::int64_t>, std::int64_t>& changes)
{
    std::string rows;
    std::string emptied;
    std::vector<Value> values;
    std::vector<Value> emptiedValues;
    for (const auto& [at, change] : changes)
    {
        if (change == 0)
            continue;
        rows += rows.empty() ? "(?, ?, ?)" : ", (?, ?, ?)";
        values.insert(values.end(), {at.first, at.second, change});
        if (change < 0)
        {
            emptied += fmt::format("{}(name = ? AND {} = ?)", emptied.empty() ? "" : " OR ", key);
            emptiedValues.insert(emptiedValues.end(), {at.first, at.second});
        }
    }
    if (!rows.empty())
        session.Run(fmt::format("INSERT INTO {0} (name, {1}, players) VALUES {2} ON CONFLICT (name, {1}) DO UPDATE "
                                "SET players = {0}.players + excluded.players",
                                table, key, rows),
                    values);
    if (!emptied.empty())
        session.Run(fmt::format("DELETE FROM {} WHERE players <= 0 AND ({})", table, emptied), emptiedValues);
}

/// What one game can give of a statistic: one of a game's outcome, at most the setting's bound of the game's counts
/// and distances.
std::int64_t MostPerGame(const CallContext& context, const std::string& name)
{
    static constexpr std::array<std::string_view, 4> Outcomes = {"TotalWins", "TotalLosses", "HuntersVictories",
                                                                 "MorvaneVictories"};
    return std::ranges::find(Outcomes, name) != Outcomes.end() ? 1 : context.Settings.MaxStatisticStepPerGame;
}

/// A statistic's rise as it was held, within the hour that began at `Start`.
struct Rise
{
    std::int64_t Start = 0;
    std::int64_t Risen = 0;
};

/// What a statistic may be set to from `before`: its rise held to what the games of one write can give (the game
/// keeps games that found no server and sends them with the next), and to what is left of the hour's games after
/// what it rose by this hour, which `rise` counts on. A fall is taken as it comes, since a game sends the value read
/// at sign-in plus its own.
std::int64_t HeldRise(const CallContext& context, const std::string& name, std::int64_t before, std::int64_t value,
                      Rise& rise)
{
    const std::int64_t perGame = MostPerGame(context, name);
    if (value <= before)
        return value;
    constexpr std::int64_t Hour = 3600 * 1000;
    if (context.Now - rise.Start >= Hour || context.Now < rise.Start)
        rise = {.Start = context.Now, .Risen = 0};
    const std::int64_t most =
        std::max<std::int64_t>(0, std::min(perGame * context.Settings.MaxGamesPerWrite,
                                           perGame * context.Settings.MaxGamesPerHour - rise.Risen));
    const std::int64_t risen = std::min(value - before, most);
    rise.Risen += risen;
    return before + risen;
}

Empty UpdateStatistics(CallContext& context, const UpdateStatisticsRequest& request)
{
    Require(request.Statistics.size() <= MaxStatistics, fmt::format("At most {} statistics a request", MaxStatistics));
    for (const StatisticValue& statistic : request.Statistics)
        RequireKey(statistic.StatisticName, MaxStatisticNameBytes, "A statistic name");
    // The last write wins: of a name given twice, the later value. In name order, so that two writers of the same
    // player lock his rows in one order.
    std::map<std::string, std::int64_t> values;
    for (const StatisticValue& statistic : request.Statistics)
        values[statistic.StatisticName] = statistic.Value;
    // The heartbeat is no count: what is kept is when the server heard it, by its own clock, as the player's.
    const bool beat = values.erase(std::string(HeartbeatStatistic)) > 0;

    // Many players write the same values at once, so the counts are changed by adding to them, in one order. Each
    // step is one statement for the whole request, whatever its size.
    context.Database.WriteCommitted([&](Session& session) {
        if (beat)
            session.Run("UPDATE players SET last_beat = ? WHERE id = ?", {context.Now, context.PlayerId});
        if (values.empty())
            return;
        std::vector<Value> parameters{context.PlayerId};
        for (const auto& [name, value] : values)
            parameters.emplace_back(name);
        const Rows old = session.Run(fmt::format("SELECT name, value, rise_start, risen FROM statistics WHERE "
                                                 "player_id = ? AND name IN ({}) ORDER BY name{}",
                                                 Placeholders(values.size()), session.ForUpdate()),
                                     parameters);
        std::map<std::string, std::int64_t> held;
        std::map<std::string, Rise> rises;
        for (std::size_t row = 0; row < old.Size(); ++row)
        {
            held[old.Text(row, 0)] = old.Integer(row, 1);
            rises[old.Text(row, 0)] = {old.Integer(row, 2), old.Integer(row, 3)};
        }

        std::map<std::pair<std::string, std::int64_t>, std::int64_t> counts;
        // New rows are inserted plainly: should another writer insert one first, the insert fails, the transaction
        // runs again, and then finds the row and locks it. Rows that exist are locked already.
        std::string fresh;
        std::string changed;
        std::vector<Value> freshValues;
        std::vector<Value> changedValues;
        // A rise past what the games of one write, or of the hour, can give is cut to that: kept, so that the game,
        // which sends its games until a write takes them, is never stuck on one that would be refused for ever.
        for (auto& [name, value] : values)
        {
            const auto found = held.find(name);
            value = HeldRise(context, name, found == held.end() ? 0 : found->second, value, rises[name]);
        }
        for (const auto& [name, value] : values)
        {
            const auto found = held.find(name);
            if (found != held.end() && found->second == value)
                continue;

            const bool isNew = found == held.end();
            (isNew ? fresh : changed) +=
                (isNew ? fresh : changed).empty() ? "(?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?)";
            std::vector<Value>& parametersOf = isNew ? freshValues : changedValues;
            const Rise& rise = rises[name];
            parametersOf.insert(parametersOf.end(),
                                {context.PlayerId, name, value, context.Now, rise.Start, rise.Risen});
            if (found != held.end())
                --counts[{name, found->second}];
            ++counts[{name, value}];
        }
        if (!fresh.empty())
            session.Run("INSERT INTO statistics (player_id, name, value, updated, rise_start, risen) VALUES " + fresh,
                        freshValues);
        if (!changed.empty())
            session.Run("INSERT INTO statistics (player_id, name, value, updated, rise_start, risen) VALUES " +
                            changed +
                            " ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value, "
                            "updated = excluded.updated, rise_start = excluded.rise_start, risen = excluded.risen",
                        changedValues);
        if (counts.empty())
            return;
        std::map<std::pair<std::string, std::int64_t>, std::int64_t> blocks;
        for (const auto& [key, change] : counts)
            blocks[{key.first, BlockOf(key.second)}] += change;
        AddToCounts(session, "statistic_counts", "value", counts);
        AddToCounts(session, "statistic_count_blocks", "block", blocks);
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
    calls.Register<Api::GetStatistics>(&GetStatistics);
    calls.Register<Api::UpdateStatistics>(&UpdateStatistics);
    calls.Register<Api::GetUserData>(&GetUserData);
    calls.Register<Api::UpdateUserData>(&UpdateUserData);
    calls.Register<Api::GetUserPublisherData>(&GetUserPublisherData);
    calls.Register<Api::UpdateUserPublisherData>(&UpdateUserPublisherData);
    calls.Register<Api::GetUserInventory>(&GetUserInventory);
}
}
