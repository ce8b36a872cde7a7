/*
 * Checks that Secrets hashes and verifies argon2id strings as libsodium and the argon2 reference
 * library do, and that a check takes its memory from the calling thread's CheckArena where it
 * fits. Known strings, random secrets and malformed strings go through Secrets::Verify, while
 * SodiumVerifies supplies an independent answer to compare with. The arena's Lent count shows
 * whether a check borrowed it, and Clean shows that the loan has ended. The last test takes the
 * arena by hand, to see what Verify does without it.
 */
#include "server/backend/check_arena.h"
#include "server/backend/secrets.h"

#include <argon2.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Crovask::Server::Backend
{
namespace
{
/// Strings as the store keeps them, hashed by libsodium at the costs the server uses and has used, and their secrets.
const struct
{
    std::string Secret;
    std::string Hashed;
} Stored[] = {
    {"0000000000000000000000000000000000000000000000000000000000000007",
     "$argon2id$v=19$m=1024,t=1,p=1$7C9+aFLCPV5JYJA5xEoMyg$y8+0KNptxLvAajgutL+b3G39GXqJrXtKTnfrd7G1Hjo"},
    {"correct horse battery staple",
     "$argon2id$v=19$m=19456,t=2,p=1$VcdB5Sljzcxbnhp+YPiyTg$vxWYvK7hlgkvKgrjZQE/MvXlXqb76+eTeU1hF8R4lmI"},
    {"", "$argon2id$v=19$m=1024,t=1,p=1$q0Tor1vW7zDbyL42ne1/hw$Rm1jDdrZayNoF9QqRnSB42gOZfHmS12RJ/6tGROQ0VE"},
    {"short", "$argon2id$v=19$m=64,t=3,p=1$QYFgqYeGBXaC5g2ehjWvQA$y1ijpW3sFg9nxCwrffwGXtHoZdPJiuEWwd2eiWRR+KA"},
};

// Draws bytes from the whole range 0 to 255, so a secret may hold a zero byte in its middle. Such
// text has to be passed on as data() with size(), since a C string would end at that byte.
std::string RandomText(std::mt19937& random, std::size_t size)
{
    std::string text(size, '\0');
    for (char& letter : text)
        letter = static_cast<char>(random() & 0xff);
    return text;
}

// The secret goes with its length but the hashed string as a C string. libsodium returns 0 for a
// match, hence the comparison.
bool SodiumVerifies(const std::string& secret, const std::string& hashed)
{
    return crypto_pwhash_str_verify(hashed.c_str(), secret.data(), secret.size()) == 0;
}

// A thread that has no arena counts as not clean, so a missing arena fails the expectation instead
// of being dereferenced.
bool ArenaClean()
{
    const CheckArena* arena = CheckArena::ForThisThread();
    return arena != nullptr && arena->Clean();
}
}

TEST(Secrets, StoredStringsVerifyWithTheirSecretsAlone)
{
    // sodium_init returns 0 the first time, 1 if the library is already initialised and a negative
    // number on failure, so the tests may run in any order within one process.
    ASSERT_GE(sodium_init(), 0);
    for (const auto& [secret, hashed] : Stored)
    {
        // Lent is a running count, so it is read before and after a single Verify: a difference of
        // 1 means that the check borrowed the arena, 0 that it did not.
        const std::size_t lent = CheckArena::ForThisThread()->Lent();
        EXPECT_TRUE(Secrets::Verify(secret, hashed)) << hashed;
        // A device secret's check runs in the arena; a password's needs more than it holds.
        EXPECT_EQ(CheckArena::ForThisThread()->Lent() - lent, hashed.find("m=19456") == std::string::npos ? 1U : 0U);
        EXPECT_FALSE(Secrets::Verify(secret + "x", hashed)) << hashed;
        EXPECT_FALSE(Secrets::Verify("", hashed.substr(0, hashed.size() - 1) + "A")) << hashed;
        EXPECT_TRUE(ArenaClean());
    }
    // The wrong secret below has the same length and differs in its last letter alone, so a check
    // that looked at a prefix or a length would be caught.
    const std::string made = Secrets::Hash("a new secret", Secrets::DeviceSecretCost);
    EXPECT_TRUE(Secrets::Verify("a new secret", made));
    EXPECT_FALSE(Secrets::Verify("a new secreu", made));
}

// Both libraries hash the same secret and salt to the same bytes, and each verifies what the other wrote, over random
// secrets and salts at a few costs.
TEST(Secrets, CheckAgreesWithLibsodiumBitForBit)
{
    ASSERT_GE(sodium_init(), 0);
    // The fixed seed gives the same secrets and salts on every run, so the round named in a
    // failure message can be repeated.
    std::mt19937 random(27);
    // A cost is a number of passes and a memory size in bytes. Picked by round % 4, each of the
    // four serves 12 of the 48 rounds.
    const Secrets::Cost costs[] = {Secrets::DeviceSecretCost, {1, 64U * 1024}, {3, 256U * 1024}, {2, 8U * 1024}};
    for (int round = 0; round < 48; ++round)
    {
        const Secrets::Cost cost = costs[round % std::size(costs)];
        // Lengths run from 0 to 89, so the empty secret can come up as well.
        const std::string secret = RandomText(random, random() % 90);
        std::array<std::uint8_t, crypto_pwhash_SALTBYTES> salt{};
        for (std::uint8_t& byte : salt)
            byte = static_cast<std::uint8_t>(random());

        std::array<std::uint8_t, 32> bySodium{};
        std::array<std::uint8_t, 32> byReference{};
        ASSERT_EQ(crypto_pwhash(bySodium.data(), bySodium.size(), secret.data(), secret.size(), salt.data(),
                                cost.Operations, cost.MemoryBytes, crypto_pwhash_ALG_ARGON2ID13),
                  0);
        // libsodium takes the memory in bytes and the reference library in KiB, hence the
        // division: {3, 256 * 1024} becomes t=3 and m=256. The 1 is the number of lanes, which has
        // to match the p=1 that libsodium uses.
        ASSERT_EQ(argon2id_hash_raw(static_cast<std::uint32_t>(cost.Operations),
                                    static_cast<std::uint32_t>(cost.MemoryBytes / 1024), 1, secret.data(),
                                    secret.size(), salt.data(), salt.size(), byReference.data(), byReference.size()),
                  ARGON2_OK);
        EXPECT_EQ(bySodium, byReference) << "round " << round;

        // Hash is not given the salt above, so its string cannot be compared with the other
        // results; it is tested by verifying it.
        const std::string hashedBySodium = Secrets::Hash(secret, cost);
        EXPECT_TRUE(Secrets::Verify(secret, hashedBySodium)) << hashedBySodium;
        // An appended zero byte makes another secret, which shows that the length counts and the
        // text is not cut at a zero.
        EXPECT_FALSE(Secrets::Verify(secret + '\0', hashedBySodium)) << hashedBySodium;

        // At m=256 and t=3 the string takes 29 characters of parameters, 22 of salt, a separator
        // and 43 of hash: 95, and a terminating zero, well within 128.
        std::array<char, 128> hashedByReference{};
        ASSERT_EQ(argon2id_hash_encoded(static_cast<std::uint32_t>(cost.Operations),
                                        static_cast<std::uint32_t>(cost.MemoryBytes / 1024), 1, secret.data(),
                                        secret.size(), salt.data(), salt.size(), 32, hashedByReference.data(),
                                        hashedByReference.size()),
                  ARGON2_OK);
        EXPECT_TRUE(SodiumVerifies(secret, hashedByReference.data())) << hashedByReference.data();
        EXPECT_TRUE(Secrets::Verify(secret, hashedByReference.data())) << hashedByReference.data();
        EXPECT_TRUE(ArenaClean());
    }
}

// A string in any other form than Hash writes gets the answer that libsodium gives it.
TEST(Secrets, AStringInAnotherFormGetsLibsodiumsAnswer)
{
    ASSERT_GE(sodium_init(), 0);
    const std::string secret = Stored[0].Secret;
    const std::string& good = Stored[0].Hashed;
    // Changes the first occurrence only. If the text to replace is not in the good string, find
    // gives npos and replace throws std::out_of_range, so a mistyped case cannot pass as an
    // unchanged string.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each entry breaks one thing, such as a number's spelling, a parameter, the base64 text, the
    // padding or the length. The memory size 4294967296 is 2^32, one more than 32 bits hold.
    const std::string odd[] = {
        replaced("m=1024", "m=01024"),
        replaced("m=1024", "m=+1024"),
        replaced("t=1", "t=0"),
        replaced("p=1", "p=2"),
        replaced("v=19", "v=16"),
        replaced("$v=19", ""),
        replaced("argon2id", "argon2i"),
        replaced("7C9+aFLCPV5JYJA5xEoMyg", "7C9+aFLCPV5JYJA5xEoMyh"),
        replaced("7C9+aFLCPV5JYJA5xEoMyg", "7C9-aFLCPV5JYJA5xEoMyg"),
        replaced("7C9+aFLCPV5JYJA5xEoMyg", "7C9+aFL"),
        replaced("7C9+aFLCPV5JYJA5xEoMyg", "7C9+aFLCPV5JYJA5xEoMyg=="),
        good + "=",
        good + "$",
        good.substr(0, good.size() - 8),
        good.substr(0, good.rfind('$')),
        "$argon2id$v=19$m=1024,t=1,p=1$$",
        "",
        "$argon2id$v=19$m=4294967296,t=1,p=1$7C9+aFLCPV5JYJA5xEoMyg$y8+0KNptxLvAajgutL+b3G39GXqJrXtKTnfrd7G1Hjo",
        good.substr(0, 30) + std::string(200, 'A'),
    };
    const std::size_t lent = CheckArena::ForThisThread()->Lent();
    for (const std::string& hashed : odd)
    {
        // The expectation is libsodium's own answer and not a plain false, so the test holds
        // whichever of these forms libsodium accepts.
        EXPECT_EQ(Secrets::Verify(secret, hashed), SodiumVerifies(secret, hashed)) << hashed;
        EXPECT_TRUE(ArenaClean());
    }
    // An unchanged count proves that no string of the list led to a loan of the arena.
    EXPECT_EQ(CheckArena::ForThisThread()->Lent(), lent);
}

TEST(Secrets, EachThreadChecksInAnArenaOfItsOwn)
{
    ASSERT_GE(sodium_init(), 0);
    // Both vectors get their full size before a thread starts, and each thread writes its own
    // element alone, so no lock is needed.
    std::vector<const CheckArena*> arenas(4);
    std::vector<int> matched(arenas.size());
    {
        // The jthreads join at the end of this scope, so the results are complete when the loop
        // below reads them.
        std::vector<std::jthread> threads;
        for (std::size_t thread = 0; thread < arenas.size(); ++thread)
            threads.emplace_back([&, thread] {
                // A round adds 1 only if the right secret passes and the wrong one fails, so 20
                // means that both answers were right each time.
                for (int check = 0; check < 20; ++check)
                    matched[thread] += Secrets::Verify(Stored[0].Secret, Stored[0].Hashed) &&
                                       !Secrets::Verify(Stored[2].Secret + "x", Stored[2].Hashed);
                arenas[thread] = CheckArena::ForThisThread();
                EXPECT_TRUE(arenas[thread]->Clean());
            });
    }
    for (std::size_t thread = 0; thread < arenas.size(); ++thread)
    {
        EXPECT_EQ(matched[thread], 20);
        for (std::size_t other = 0; other < thread; ++other)
            EXPECT_NE(arenas[thread], arenas[other]);
    }
}

TEST(Secrets, AnArenaIsLentToOneCheckAtATimeAndNoMoreThanItHolds)
{
    CheckArena* arena = CheckArena::ForThisThread();
    ASSERT_NE(arena, nullptr);
    // A request one byte too large is refused without using up the arena: the full-size request
    // that follows still succeeds.
    EXPECT_EQ(arena->Take(CheckArena::Bytes + 1), nullptr);
    std::uint8_t* memory = arena->Take(CheckArena::Bytes);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(arena->Take(1024), nullptr);
    EXPECT_FALSE(arena->Clean());
    // A check that cannot have the arena still gets its answer.
    EXPECT_TRUE(Secrets::Verify(Stored[0].Secret, Stored[0].Hashed));
    EXPECT_FALSE(Secrets::Verify("", Stored[0].Hashed));
    // The arena belongs to the thread and outlives this test, so keeping the memory would make the
    // next ArenaClean on this thread fail.
    arena->GiveBack(memory);
    EXPECT_TRUE(arena->Clean());
}
}
