#include "server/backend/backend_fixture.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

namespace Crovask::Server::Backend
{
namespace
{
/// A server's workers: its own, and one for each hash that may run or wait.
constexpr unsigned FloodWorkers = 8 + 2 + 64;

/// A backend with the pool a node has, whose hashes are slow enough for a flood of raw clients to fill it.
struct SignInFlood : BackendTest
{
    SignInFlood() : BackendTest(FloodWorkers)
    {
        settings.PasswordCost = {1, 2U * 1024 * 1024};
        settings.HashThreads = 2;
        settings.HashQueue = 64;
    }

    struct Figures
    {
        int Calls = 0;
        int Busy = 0;
        /// The hashes that ran or waited as the flood's last sign-ins came.
        std::size_t Waiting = 0;
    };
    Figures Flood(unsigned noAccountFailuresPerMinute);

    static std::string Email(const std::string& address, const std::string& password)
    {
        return Json{{"Email", address}, {"Password", password}}.dump();
    }
};
INSTANTIATE_TEST_SUITE_P(Sqlite, SignInFlood, testing::Values("sqlite"));

// 253 addresses, each within its own limits, ask for e-mail addresses that have no account as fast as they are
// answered. Meanwhile a returning player's device signs in, from his address and from a new one, and new players make
// their accounts; once the flood stops, nobody is refused for what it did.
SignInFlood::Figures SignInFlood::Flood(unsigned noAccountFailuresPerMinute)
{
    settings.NoAccountFailuresPerMinute = noAccountFailuresPerMinute;
    Restart();
    const Player owner = NewPlayer(); // known at 127.0.0.1
    Ok("AddUsernamePassword", R"({"Username":"vera","Email":"vera@example.org","Password":"vera-password"})",
       owner.Token);
    const std::string right = DeviceBody(owner.DeviceId, owner.Secret);

    std::atomic<bool> flooding = true;
    std::atomic<int> calls = 0;
    std::atomic<int> busy = 0;
    std::atomic<int> tooMany = 0;
    std::vector<std::jthread> flood;
    for (int client = 0; client < 253; ++client)
        flood.emplace_back([&, client] {
            const std::string from = fmt::format("127.0.0.{}", 2 + client);
            for (int guess = 0; flooding && guess < 400; ++guess)
            {
                const int status =
                    Send("LoginWithEmail", Email(fmt::format("nobody{}.{}@example.org", client, guess), "guess-pw"), {},
                         from)
                        .Status;
                ++calls;
                busy += status == 503;
                tooMany += status == 429;
            }
        });
    // The most hashes seen running or waiting at once while the flood goes on.
    std::atomic<std::size_t> most = 0;
    std::jthread watch([&](std::stop_token stop) {
        while (!stop.stop_requested())
        {
            most = std::max(most.load(), backend->HashesWaiting());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(1));

    // The returning player, from his own address and from one his account does not know; and new players.
    using Clock = std::chrono::steady_clock;
    std::vector<int> knownOutcomes;
    std::chrono::milliseconds slowest{0};
    for (int attempt = 0; attempt < 12; ++attempt)
    {
        const Clock::time_point start = Clock::now();
        knownOutcomes.push_back(Send("LoginWithDevice", right, {}, attempt < 10 ? "127.0.1.1" : "127.0.0.1").Status);
        slowest = std::max(slowest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start));
    }
    int newRefused = 0;
    for (int player = 0; player < 19; ++player)
        newRefused += Send("LoginWithDevice", DeviceBody(fmt::format("ANDROID_NEW{}", player), std::string(64, 'n')),
                           {}, fmt::format("127.0.2.{}", 1 + player))
                          .Status != 200;
    flooding = false;
    flood.clear();
    watch = {};
    const std::size_t waitingThen = most;

    std::cout << fmt::format("flood: {} calls, {} answered 503, {} answered 429; {} of 19 new players refused; "
                             "the known device answered {} (slowest {} ms); at most {} hashes running or waiting\n",
                             calls.load(), busy.load(), tooMany.load(), newRefused, fmt::join(knownOutcomes, " "),
                             slowest.count(), waitingThen);
    EXPECT_EQ(knownOutcomes, std::vector<int>(12, 200));
    EXPECT_EQ(newRefused, 0);

    // After it, each who signs in is let in at his first try, by device or by e-mail, from anywhere.
    for (const char* from : {"127.0.1.1", "127.0.0.1", "127.0.1.2"})
        EXPECT_EQ(Send("LoginWithDevice", right, {}, from).Status, 200) << from;
    for (int player = 0; player < 19; ++player)
        EXPECT_EQ(Send("LoginWithDevice", DeviceBody(fmt::format("ANDROID_NEW{}", player), std::string(64, 'n')), {},
                       fmt::format("127.0.2.{}", 1 + player))
                      .Status,
                  200)
            << player;
    EXPECT_EQ(Send("LoginWithEmail", Email("vera@example.org", "vera-password"), {}).Status, 200);
    // From an address that the account does not know, once the budget has filled a little again.
    int status = 0;
    for (int attempt = 0; attempt < 20 && status != 200; ++attempt)
    {
        status = Send("LoginWithEmail", Email("vera@example.org", "vera-password"), {}, "127.0.3.1").Status;
        if (status == 503)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(status, 200);
    return {calls.load(), busy.load(), waitingThen};
}

// With a budget for failures at accounts that are none that the flood cannot spend, it fills its half of the pool:
// the rest is the known device's and the new players'.
TEST_P(SignInFlood, AFloodWithinEveryBudgetFillsOnlyTheGuessesShareOfThePool)
{
    const Figures figures = Flood(1000000);
    EXPECT_GE(figures.Waiting, 10U) << "the flood filled its share";
    EXPECT_LE(figures.Waiting, backend->HashCapacity() - backend->HashCapacity() / 2 + 1);
}

// With a node's budget, the flood's guesses are refused once it is spent, before they are hashed or counted.
TEST_P(SignInFlood, AFloodOfGuessesAtAccountsThatAreNoneSpendsOneBudgetForTheNode)
{
    const Figures figures = Flood(240);
    EXPECT_GT(figures.Busy, figures.Calls / 2);
}
}
}
