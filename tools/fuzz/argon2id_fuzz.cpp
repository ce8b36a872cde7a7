// The server's own Argon2id against libsodium's, on secrets, salts and costs that the fuzzer makes up: the first bytes
// of an input choose the passes, the memory and the length of the hash, the next sixteen are the salt (libsodium
// takes no other length), and the rest is the secret. Every byte of the hash must be libsodium's, in the portable
// compression and in AVX2's where the processor has it; a difference stops the run with the input that made it.

#include "server/backend/argon2id.h"

#include <sodium.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
namespace Argon2id = Crovask::Server::Backend::Argon2id;

/// Up to 4 passes over up to 264 KiB, so that a run tries many inputs a second.
constexpr std::uint32_t MostPasses = 4;
constexpr std::uint32_t MostMemoryKiB = 264;
constexpr std::size_t SaltBytes = crypto_pwhash_argon2id_SALTBYTES;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready || size < 4 + SaltBytes)
        return 0;
    const std::uint32_t passes = 1 + data[0] % MostPasses;
    const std::uint32_t memoryKiB = 8 + ((data[1] << 8 | data[2]) % (MostMemoryKiB - 7));
    const std::size_t hashBytes = 16 + data[3] % 49;
    const std::uint8_t* salt = data + 4;
    const std::uint8_t* secret = salt + SaltBytes;
    const std::size_t secretBytes = size - 4 - SaltBytes;

    std::vector<std::uint8_t> expected(hashBytes);
    if (crypto_pwhash_argon2id(expected.data(), hashBytes, reinterpret_cast<const char*>(secret), secretBytes, salt,
                               passes, std::size_t(memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return 0;

    std::vector<Argon2id::Block> memory(memoryKiB);
    std::vector<Argon2id::Compression> compressions = {Argon2id::Compression::Portable};
    if (Argon2id::Fastest() == Argon2id::Compression::Avx2)
        compressions.push_back(Argon2id::Compression::Avx2);
    for (const Argon2id::Compression compression : compressions)
    {
        std::vector<std::uint8_t> hash(hashBytes);
        const bool made = Argon2id::Hash(
            {.Secret = {secret, secretBytes}, .Salt = {salt, SaltBytes}, .Passes = passes, .MemoryKiB = memoryKiB},
            hash, memory, compression);
        if (!made || hash != expected)
        {
            std::fprintf(stderr, "argon2id: %s differs from libsodium's at %u passes, %u KiB, %zu bytes\n",
                         compression == Argon2id::Compression::Avx2 ? "AVX2" : "the portable compression", passes,
                         memoryKiB, hashBytes);
            std::abort();
        }
    }
    return 0;
}
