/*
 * Fills the store with multi-row inserts and then rebuilds the statistic's counts from its rows,
 * all inside one write. The order matters: the counts are selected from the statistics table, so
 * they must come after the last batch.
 */
#include "support/store/made_up_players.h"

#include "server/store/database.h"

#include <algorithm>

namespace Crovask::Tests
{
using Server::Store::Session;
using Server::Store::Value;

void AddMadeUpPlayers(const std::filesystem::path& dataFolder, std::string_view statistic,
                      const std::vector<MadeUpPlayer>& players)
{
    const std::unique_ptr<Server::Store::Database> database = Server::Store::Database::Open("", dataFolder);
    const std::string name(statistic);
    database->Write([&](Session& session) {
        constexpr std::size_t Batch = 500;
        // Each batch is one statement per table, with a group of placeholders per player: 1200
        // players make batches of 500, 500 and 200. An empty list inserts nobody, but the counts
        // are still rebuilt.
        for (std::size_t from = 0; from < players.size(); from += Batch)
        {
            const std::size_t to = std::min(players.size(), from + Batch);
            std::string people = "INSERT INTO players (id, created, display_name) VALUES ";
            std::string values = "INSERT INTO statistics (player_id, name, value, updated) VALUES ";
            std::vector<Value> peopleValues;
            std::vector<Value> statisticValues;
            for (std::size_t index = from; index < to; ++index)
            {
                const MadeUpPlayer& player = players[index];
                people += index == from ? "(?, 0, ?)" : ", (?, 0, ?)";
                values += index == from ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
                // Values are bound by position, so their order here must follow the column lists
                // above.
                peopleValues.insert(peopleValues.end(), {player.PlayerId, player.DisplayName});
                statisticValues.insert(statisticValues.end(), {player.PlayerId, name, player.Value, player.Updated});
            }
            session.Run(people, peopleValues);
            session.Run(values, statisticValues);
        }
        // Counted afresh from every row of the statistic, those written before included.
        session.Run("DELETE FROM statistic_counts WHERE name = ?", {name});
        // The old blocks go first, so that the insert below cannot add to them. Its CASE rounds
        // the division down for negative values too: 255 falls in block 0 and 256 in block 1,
        // while -1 and -256 fall in block -1 and -257 in block -2. Plain integer division rounds
        // toward zero and would put -1 in block 0.
        session.Run("DELETE FROM statistic_count_blocks WHERE name = ?", {name});
        session.Run("INSERT INTO statistic_counts (name, value, players) SELECT name, value, COUNT(*) FROM statistics "
                    "WHERE name = ? GROUP BY name, value",
                    {name});
        // In blocks of 256 values, as the server's migration counts them.
        session.Run("INSERT INTO statistic_count_blocks (name, block, players) SELECT name, CASE WHEN value >= 0 THEN "
                    "value / 256 ELSE -((-value - 1) / 256) - 1 END AS block, COUNT(*) FROM statistics WHERE name = ? "
                    "GROUP BY name, block",
                    {name});
    });
}
}
