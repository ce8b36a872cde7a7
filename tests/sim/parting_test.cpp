/*
 * Compares recorded games by their action logs, first two machines' logs with each other, then one
 * machine's log with what the room had sent it. LogOf turns short lists of seats and hashes into
 * records, so that each case shows just what matters to it.
 */
#include "actions/turn/turn_actions.h"
#include "sim/simulation.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
using namespace Core;

// The seat shows in the name of the logged action: seat 1 gives "PassAction:1".
struct Entry
{
    int Seat;
    std::uint32_t Hash;
};

PersistentGameState LogOf(const std::vector<Entry>& entries)
{
    PersistentGameState record;
    for (const Entry& entry : entries)
    {
        record.ActionLog.Enqueue(std::make_shared<PassAction>(entry.Seat));
        // The hash belongs to the entry just added, so the entry has to be in the log before its
        // index, Size() - 1, exists.
        record.ActionLog.SetHash(record.ActionLog.Size() - 1, entry.Hash);
    }
    return record;
}

TEST(Parting, TwoMachinesPartOnlyWhereTheyLoggedOrReachedDifferentThings)
{
    struct Case
    {
        const char* Story;
        std::vector<Entry> First;
        std::vector<Entry> Second;
        std::optional<std::string> Parting;
    };
    // A hash of 0 stands for an action that has not ended, and agrees with any other: 8 against 0
    // is no parting, 8 against 5 is one. In the last case both hashes are 0, so the actions alone
    // must tell.
    const std::vector<Case> cases{
        {"one game", {{0, 7}, {1, 8}}, {{0, 7}, {1, 8}}, std::nullopt},
        {"one heard an entry more before the end", {{0, 7}, {1, 8}}, {{0, 7}}, std::nullopt},
        // The server stopped while the second machine waited inside that action for an answer that the first had.
        {"one was still in an action", {{0, 7}, {1, 8}, {2, 9}}, {{0, 7}, {1, 0}, {2, 9}}, std::nullopt},
        {"the same action ended elsewhere",
         {{0, 7}, {1, 8}},
         {{0, 7}, {1, 5}},
         "the hash after entry 1 (PassAction:1)"},
        {"another action in its place",
         {{0, 7}, {1, 0}},
         {{0, 7}, {2, 0}},
         "entry 1 (PassAction:1) against entry 1 (PassAction:2)"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Sim::Parting(LogOf(test.First), LogOf(test.Second)), test.Parting) << test.Story;
}

TEST(PlayedOnAlone, OnlyAMachineThatLoggedMoreThanTheRoomHadSentItBeforeItsLineWentDown)
{
    struct Case
    {
        const char* Story;
        int Logged;
        Sim::LastLineDown LineDown;
        bool Alone;
    };
    // The two numbers of LineDown add up to the most that the room can account for. With {4, 2} a
    // log of 5 or 6 is explained; with {4, 0} a fifth entry must have been made alone.
    const std::vector<Case> cases{
        {"logged nothing after", 4, {4, 0}, false},
        // The relay's last messages reached this machine and not the others; it took them after the line went down.
        {"took what had come before", 6, {4, 2}, false},
        {"dropped some of what had come", 5, {4, 2}, false},
        {"logged what never came", 5, {4, 0}, true},
    };
    for (const Case& test : cases)
    {
        // The parentheses matter: they ask for that many equal entries. Their content is the same
        // throughout because only the count decides here.
        const std::vector<Entry> entries(static_cast<std::size_t>(test.Logged), Entry{0, 7});
        EXPECT_EQ(Sim::PlayedOnAlone(LogOf(entries), test.LineDown).has_value(), test.Alone) << test.Story;
    }
}
}
}
