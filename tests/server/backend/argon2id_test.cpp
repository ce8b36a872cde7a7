#include "server/backend/argon2id.h"

#include <argon2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace Crovask::Server::Backend
{
namespace
{
std::vector<Argon2id::Compression> Compressions()
{
    std::vector<Argon2id::Compression> all = {Argon2id::Compression::Portable};
    if (Argon2id::Fastest() == Argon2id::Compression::Avx2)
        all.push_back(Argon2id::Compression::Avx2);
    return all;
}

std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<std::uint8_t>(random()); });
    return bytes;
}

bool AllZero(const std::vector<Argon2id::Block>& memory)
{
    return std::all_of(memory.begin(), memory.end(), [](const Argon2id::Block& block) {
        return std::all_of(std::begin(block.Words), std::end(block.Words),
                           [](std::uint64_t word) { return word == 0; });
    });
}
}

// Each compression gives the reference library's bytes, over the lengths of secret, salt and hash and the costs that
// bear on the blocks: the least memory, memory that is not a whole number of slices, one pass and several, a salt
// and a hash at either end of what is allowed, and the device secret's cost. The memory is wiped afterwards.
TEST(Argon2id, EachCompressionHashesAsTheReferenceLibraryDoes)
{
    const struct
    {
        std::size_t Secret;
        std::size_t Salt;
        std::uint32_t Passes;
        std::uint32_t MemoryKiB;
        std::size_t Hash;
    } cases[] = {
        {64, 16, 1, 1024, 32}, {0, 16, 1, 8, 32},   {1, 8, 2, 9, 16},    {300, 64, 3, 11, 64},
        {32, 16, 1, 12, 32},   {64, 16, 4, 64, 48}, {5, 33, 1, 515, 32}, {64, 16, 2, 1024, 64},
    };
    std::mt19937 random(2026);
    for (const auto& one : cases)
    {
        const std::vector<std::uint8_t> secret = RandomBytes(random, one.Secret);
        const std::vector<std::uint8_t> salt = RandomBytes(random, one.Salt);
        std::vector<std::uint8_t> expected(one.Hash);
        ASSERT_EQ(argon2id_hash_raw(one.Passes, one.MemoryKiB, 1, secret.data(), secret.size(), salt.data(),
                                    salt.size(), expected.data(), expected.size()),
                  ARGON2_OK);
        for (const Argon2id::Compression compression : Compressions())
        {
            std::vector<Argon2id::Block> memory(one.MemoryKiB);
            std::vector<std::uint8_t> hash(one.Hash);
            EXPECT_TRUE(Argon2id::Hash({secret, salt, one.Passes, one.MemoryKiB}, hash, memory, compression));
            EXPECT_EQ(hash, expected) << "secret " << one.Secret << ", salt " << one.Salt << ", " << one.Passes
                                      << " passes over " << one.MemoryKiB << " KiB, compression "
                                      << static_cast<int>(compression);
            EXPECT_TRUE(AllZero(memory));
        }
    }
}

// What Argon2 does not allow, and memory too small for the cost, are refused before anything is hashed or written.
TEST(Argon2id, RefusesWhatArgon2DoesNotAllowAndWritesNothing)
{
    const std::vector<std::uint8_t> secret(32, 7);
    const std::vector<std::uint8_t> salt(16, 9);
    const std::vector<std::uint8_t> shortSalt(7, 9);
    const struct
    {
        const char* What;
        Argon2id::Input Input;
        std::size_t Hash;
        std::size_t Blocks;
    } refused[] = {
        {"no pass", {secret, salt, 0, 8}, 32, 8},
        {"less than 8 KiB", {secret, salt, 1, 7}, 32, 8},
        {"a salt under 8 bytes", {secret, shortSalt, 1, 8}, 32, 8},
        {"a hash under 16 bytes", {secret, salt, 1, 8}, 15, 8},
        {"a hash over 64 bytes", {secret, salt, 1, 8}, 65, 8},
        {"memory for fewer blocks than the cost", {secret, salt, 1, 16}, 32, 15},
    };
    for (const auto& one : refused)
    {
        std::vector<Argon2id::Block> memory(one.Blocks);
        std::vector<std::uint8_t> hash(one.Hash, 0xAB);
        EXPECT_FALSE(Argon2id::Hash(one.Input, hash, memory)) << one.What;
        EXPECT_TRUE(std::all_of(hash.begin(), hash.end(), [](std::uint8_t byte) { return byte == 0xAB; })) << one.What;
        EXPECT_TRUE(AllZero(memory)) << one.What;
    }
    // A cost is rounded down to whole slices of four blocks, so 15 KiB needs no more than 12 blocks.
    std::vector<Argon2id::Block> memory(12);
    std::vector<std::uint8_t> hash(32);
    EXPECT_TRUE(Argon2id::Hash({secret, salt, 1, 15}, hash, memory));
}
}
