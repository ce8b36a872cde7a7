#include "playtest/online_plan.h"

#include "ai/chance.h"
#include "online/chat/chat_filter.h"
#include "online/lobby/lobby_dialog.h"
#include "state/fwd.h"

#include <fmt/format.h>

#include <numeric>
#include <random>

namespace Crovask::Playtest
{
RoomPlan RoomPlan::For(int seed, int members)
{
    Core::AI::SeededChance chance(static_cast<std::uint64_t>(seed) * 7919U + static_cast<std::uint64_t>(members));
    RoomPlan plan;
    // Odd seeds meet by a key, even ones by the list; every third by an invitation to a private room.
    plan.ByInvitation = seed % 3 == 0;
    plan.IsPrivate = seed % 2 == 1 || plan.ByInvitation;

    std::vector<int> free(Core::HunterCount + 1);
    std::iota(free.begin(), free.end(), 0);
    const auto take = [&] {
        const int at = chance.Range(0, static_cast<int>(free.size()));
        const int seat = free.at(static_cast<size_t>(at));
        free.erase(free.begin() + at);
        return seat;
    };
    plan.Seats.resize(static_cast<size_t>(members));
    for (std::vector<int>& seats : plan.Seats)
        seats.push_back(take());
    // A second seat for some, so long as one is left to the computer.
    for (std::vector<int>& seats : plan.Seats)
        if (free.size() > 1 && chance.Range(0, 3) == 0)
            seats.push_back(take());

    for (const char* rule : {"setup_free_placement", "setup_rumours", "advanced_rules_lairs", "setup_powers"})
        if (chance.Range(0, 2) == 0)
            plan.Rules.emplace_back(rule);
    for (int member = 0; member < members; ++member)
        plan.Talks.push_back(member == 0 || chance.Range(0, 2) == 0);
    // A third of the seeds, whichever way they meet.
    if (seed % 3 == 2)
        plan.Misdirected = seed % members;
    return plan;
}

int RoomPlan::HumanSeats() const
{
    return std::accumulate(Seats.begin(), Seats.end(), 0,
                           [](int sum, const std::vector<int>& seats) { return sum + static_cast<int>(seats.size()); });
}

std::string RoomName(int seed, int members)
{
    std::random_device random;
    // The filter may read a word into the seed's digits and the letters before them whatever follows: after as many
    // tries as other seeds never need, the name goes without the seed, which the log names anyway.
    constexpr int TriesWithTheSeed = 1'000;
    for (int tried = 0;; ++tried)
    {
        const std::string room = tried < TriesWithTheSeed ? fmt::format("Playtest_{}_{}", seed, random() % 1'000'000)
                                                          : fmt::format("Playtest_{}", random() % 1'000'000);
        // The lobby lists an open room by the name as its rule keeps it, which masks what the filter reads as a word,
        // digits among them: the others look for it by the name that was typed.
        bool allowed = Online::LobbyDialog::PublicRoomName(room) == room;
        for (int member = 0; member < members; ++member)
            allowed = allowed && Online::ChatFilter::IsSafe(PlayerName(room, member));
        if (allowed)
            return room;
    }
}

QString PlayerName(const std::string& room, int index)
{
    return QString("Tester %1 %2").arg(index + 1).arg(QString::fromStdString(room).section('_', -1));
}
}
