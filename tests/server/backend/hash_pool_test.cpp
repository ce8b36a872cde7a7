#include "server/backend/backend_error.h"
#include "server/backend/hash_pool.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

namespace Crovask::Server::Backend
{
namespace
{
using Standing = HashPool::Standing;

/// Whether a place is had; a refusal is the pool's 503.
bool Had(HashPool& pool, std::vector<HashPool::Place>& places, const std::string& caller, Standing standing)
{
    try
    {
        places.push_back(pool.Take(caller, standing));
        return true;
    }
    catch (const BackendError& error)
    {
        EXPECT_EQ(error.Status, 503);
        return false;
    }
}
}

// Of a pool of 8, guesses take at most 4 places, new secrets at most 6, and the last 2 are kept for known callers;
// once it is a quarter full no caller holds more than 2, and a place dropped unused is had again.
TEST(HashPoolTest, GuessesAndNewSecretsLeaveTheirShareToKnownCallersAndNoCallerHoldsMoreThanHisOwn)
{
    HashPool pool(1, 7, 2, 1000000);
    std::vector<HashPool::Place> places;
    int caller = 0;
    const auto takeAll = [&](Standing standing) {
        int had = 0;
        while (had < 10 && Had(pool, places, fmt::format("10.0.0.{}", ++caller), standing))
            ++had;
        return had;
    };
    EXPECT_EQ(takeAll(Standing::Guess), 4);
    EXPECT_EQ(takeAll(Standing::New), 2);
    EXPECT_EQ(takeAll(Standing::Guess), 0);
    EXPECT_EQ(takeAll(Standing::Known), 2);
    places.pop_back();
    EXPECT_TRUE(Had(pool, places, "10.0.1.1", Standing::Known));

    // An address holds as many as it asks while the pool is under a quarter full, and two once it is not.
    HashPool other(1, 15, 2, 1000000);
    std::vector<HashPool::Place> held;
    for (int place = 0; place < 4; ++place)
        EXPECT_TRUE(Had(other, held, "10.0.0.1", Standing::Known)) << place;
    EXPECT_FALSE(Had(other, held, "10.0.0.1", Standing::Known));
    EXPECT_TRUE(Had(other, held, "10.0.0.2", Standing::Known));
    EXPECT_TRUE(Had(other, held, "10.0.0.2", Standing::Known));
    EXPECT_FALSE(Had(other, held, "10.0.0.2", Standing::Known));
    // A place used for its hash is given back with its answer.
    EXPECT_FALSE(other.Verify(held.back(), "secret", "$argon2id$not-a-hash"));
    EXPECT_TRUE(Had(other, held, "10.0.0.2", Standing::Known));
}

// The budget of failures at accounts that are none refuses every guess once spent, and no known caller.
TEST(HashPoolTest, FailuresAtAccountsThatAreNoneSpendOneBudgetThatStopsGuessesOnly)
{
    HashPool pool(1, 7, 2, 6); // one at once, one every ten seconds
    std::vector<HashPool::Place> places;
    EXPECT_TRUE(Had(pool, places, "10.0.0.1", Standing::Guess));
    pool.NoAccountFailed();
    EXPECT_FALSE(Had(pool, places, "10.0.0.2", Standing::Guess));
    EXPECT_TRUE(Had(pool, places, "10.0.0.3", Standing::New));
    EXPECT_TRUE(Had(pool, places, "10.0.0.4", Standing::Known));
}
}
