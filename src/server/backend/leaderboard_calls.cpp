/*
 * Both calls check their request first, then read on one session and end in the same two steps:
 * Page fetches the rows from a zero-based position on, and AddRows numbers them. Page narrows the
 * position down through two levels of counts, by block and then by value, so a deep page need not
 * step over every row above it. The call around a player first turns his value into a position,
 * which holds only while it ranks ties in the order Page sorts them.
 */
#include "server/backend/calls.h"
#include "server/backend/statistic_blocks.h"

// Leaderboards: pages of a statistic's rows in rank order, and the page around a player.
namespace Crovask::Server::Backend
{
namespace
{
using namespace Protocol::Backend;
using Store::Rows;
using Store::Session;

// The columns must come in the order Page selects them: id, name, avatar, value. Positions count
// from 0 over the whole board, so with a `firstPosition` of 20 the third row gets 22.
void AddRows(GetLeaderboardAnswer& answer, const CallContext& context, const Rows& rows, std::int64_t firstPosition)
{
    for (std::size_t row = 0; row < rows.Size(); ++row)
        answer.Leaderboard.push_back({rows.Text(row, 0), rows.Text(row, 1), FileAddress(context, rows.Text(row, 2)),
                                      static_cast<std::int32_t>(rows.Integer(row, 3)),
                                      static_cast<std::int32_t>(firstPosition + static_cast<std::int64_t>(row))});
}

/// The players of the statistic whose value is higher than `value`: the blocks above its block, and the values
/// above it in its block.
std::int64_t PlayersAbove(Session& session, const std::string& name, std::int64_t value)
{
    const std::int64_t block = BlockOf(value);
    // The two sums must not overlap: with a BlockSize of 100, a value of 250 counts blocks 3 and
    // up whole, then the values 251 to 299 of block 2. COALESCE turns the NULL of a sum over no
    // rows into 0.
    return session
               .Run("SELECT COALESCE(SUM(players), 0) FROM statistic_count_blocks WHERE name = ? AND block > ?",
                    {name, block})
               .Integer(0, 0) +
           session
               .Run(
                   "SELECT COALESCE(SUM(players), 0) FROM statistic_counts WHERE name = ? AND value > ? AND value <= ?",
                   {name, value, block * BlockSize + BlockSize - 1})
               .Integer(0, 0);
}

/// The rows from `start` on: the value the position falls in is found from the counts, and only its ties before
/// `start` are stepped over.
Rows Page(Session& session, const std::string& name, std::int64_t start, std::int64_t count)
{
    // Players ranked before the block, and later before the value, that is being looked at; it
    // carries over from the first loop to the second.
    std::int64_t above = 0;
    const Rows blocks =
        session.Run("SELECT block, players FROM statistic_count_blocks WHERE name = ? ORDER BY block DESC", {name});
    std::optional<std::int64_t> block;
    for (std::size_t row = 0; row < blocks.Size() && !block; ++row)
    {
        // With blocks of 3 and 5 players and a `start` of 4, the first is passed (3 is not above
        // 4) and the second is chosen (3 + 5 is), leaving `above` at 3.
        if (above + blocks.Integer(row, 1) > start)
            block = blocks.Integer(row, 0);
        else
            above += blocks.Integer(row, 1);
    }
    // The position lies past the last player, or the statistic has no rows: an empty page, not an
    // error.
    if (!block)
        return {};
    const Rows values = session.Run("SELECT value, players FROM statistic_counts WHERE name = ? AND value >= ? AND "
                                    "value <= ? ORDER BY value DESC",
                                    {name, *block * BlockSize, *block * BlockSize + BlockSize - 1});
    for (std::size_t row = 0; row < values.Size(); ++row)
    {
        // Going on with `above` at 3 and `start` at 4, a top value shared by 2 players holds the
        // position, and the offset skips 4 - 3 = 1 of them. The query has no lower bound on the
        // value, so a page runs on into lower values and blocks until it has `count` rows.
        if (above + values.Integer(row, 1) > start)
            // The ties before `start` are stepped over in the index alone; only the page's rows meet their players.
            return session.Run(
                "SELECT s.player_id, p.display_name, p.avatar_url, s.value, s.updated FROM (SELECT player_id, value, "
                "updated FROM statistics WHERE name = ? AND value <= ? ORDER BY value DESC, updated, player_id "
                "LIMIT ? OFFSET ?) s JOIN players p ON p.id = s.player_id ORDER BY s.value DESC, s.updated, "
                "s.player_id",
                {name, values.Integer(row, 0), count, start - above});
        above += values.Integer(row, 1);
    }
    // Reached only if the value counts of the block add up to fewer players than the block's own
    // count.
    return {};
}

GetLeaderboardAnswer GetLeaderboard(CallContext& context, const GetLeaderboardRequest& request)
{
    RequireKey(request.StatisticName, MaxStatisticNameBytes, "The statistic name");
    Require(request.StartPosition >= 0, "The start position is 0 or more");
    Require(request.MaxResultsCount >= 1 && request.MaxResultsCount <= MaxLeaderboardRows,
            fmt::format("A page has 1 to {} rows", MaxLeaderboardRows));
    const Rows rows = context.Database.Read([&](Session& session) {
        return Page(session, request.StatisticName, request.StartPosition, request.MaxResultsCount);
    });
    GetLeaderboardAnswer answer;
    AddRows(answer, context, rows, request.StartPosition);
    return answer;
}

GetLeaderboardAnswer GetLeaderboardAroundPlayer(CallContext& context, const GetLeaderboardAroundPlayerRequest& request)
{
    RequireKey(request.StatisticName, MaxStatisticNameBytes, "The statistic name");
    Require(request.MaxResultsCount >= 1 && request.MaxResultsCount <= MaxLeaderboardRows,
            fmt::format("A page has 1 to {} rows", MaxLeaderboardRows));
    const std::string playerId = request.PlayerId.empty() ? context.PlayerId : request.PlayerId;
    Require(IsPlayerId(playerId), "That is not a player id");
    return context.Database.Read([&](Session& session) {
        GetLeaderboardAnswer answer;
        const Rows own = session.Run("SELECT value, updated FROM statistics WHERE player_id = ? AND name = ?",
                                     {playerId, request.StatisticName});
        // A player without a value in this statistic has no rank, so the answer stays empty.
        if (own.Empty())
            return answer;
        const std::int64_t value = own.Integer(0, 0);
        const std::int64_t updated = own.Integer(0, 1);
        // Players ranked before him: those of higher values, and his ties that reached it first.
        const std::int64_t position = PlayersAbove(session, request.StatisticName, value) +
                                      session
                                          .Run("SELECT COUNT(*) FROM statistics s WHERE s.name = ? AND s.value = ? AND "
                                               "(s.updated < ? OR (s.updated = ? AND s.player_id < ?))",
                                               {request.StatisticName, value, updated, updated, playerId})
                                          .Integer(0, 0);
        // Puts the player in the middle of the page, or just before it when the size is even: at
        // position 20 with 10 rows the page starts at 16. Near the top it is cut off at 0, so he
        // stands higher on the page.
        const std::int64_t start = std::max<std::int64_t>(0, position - (request.MaxResultsCount - 1) / 2);
        AddRows(answer, context, Page(session, request.StatisticName, start, request.MaxResultsCount), start);
        return answer;
    });
}
}

void AddLeaderboardCalls(CallTable& calls)
{
    calls.Register<Api::GetLeaderboard>(&GetLeaderboard);
    calls.Register<Api::GetLeaderboardAroundPlayer>(&GetLeaderboardAroundPlayer);
}
}
