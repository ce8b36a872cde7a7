/*
 * Replays a saved game through a live Scenario under three divisions of local and remote seats,
 * handing it the script's next action each time it waits, then compares the resulting hashes of
 * the two whole logs.
 */
#include "reenactment.h"

#include "state/sequences.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
std::vector<std::uint32_t> HashesOf(const PersistentGameState& record)
{
    return Select(record.ActionLog.Actions(), &GameActionLog::ActionLogEntry::ResultingHash);
}
}

void ReenactWithPeople(const std::string& save, const std::filesystem::path& content)
{
    for (const Seats& remote : {Seats{}, Seats{MorvaneSeat}, Seats{0, 1, 2, 3}})
    {
        const auto script = PersistentGameState::FromJson(save);
        Scenario game({.Seed = script.Config.Seed,
                       .SaveVersion = script.SaveVersion,
                       .Rules = script.Config.AdvancedRules,
                       .Remote = remote,
                       .PlacesPieces = false,
                       .Content = content});
        while (!game.IsOver())
        {
            // The live log's length is the index of the next scripted action, so entries the game
            // logs by itself move the script on too. If the live game runs longer than the script,
            // at() throws instead of looping on.
            const ActionPtr next = script.ActionLog.Actions().at(game.Record().ActionLog.Actions().size()).Action;
            if (game.AskedSeat() == NoSeat)
                game.Play(next);
            else
                game.Answer(next);
        }
        EXPECT_EQ(HashesOf(game.Record()), HashesOf(script)) << remote.size() << " remote seats";
    }
}
}
