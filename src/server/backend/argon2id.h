#pragma once

#include <cstdint>
#include <span>

/// Argon2id, version 1.3, with one lane and neither key nor associated data: the hash in which the backend checks a
/// device secret, in memory that the caller lends. Its output is the same, byte for byte, as any other Argon2id's for
/// the same secret, salt and cost; it exists so that a check runs in a thread's own arena and at the speed of the
/// processor's vector unit.
namespace Crovask::Server::Backend::Argon2id
{
/// Argon2 works on blocks of 1 KiB, as 128 words of 64 bits.
struct alignas(64) Block
{
    std::uint64_t Words[128];
};

/// How each block is compressed: the portable loop, or AVX2's four words at once where the processor has it. Both give
/// the same bytes.
enum class Compression
{
    Portable,
    Avx2,
};

/// The fastest that this processor runs.
Compression Fastest();

struct Input
{
    std::span<const std::uint8_t> Secret;
    std::span<const std::uint8_t> Salt;
    std::uint32_t Passes = 1;
    std::uint32_t MemoryKiB = 8;
};

/// Writes the hash of `input`, as long as `hash` is, into it, working in `memory`, which must hold a block for each
/// KiB of the cost. False, with nothing written, when the input is outside what Argon2 allows (fewer than 8 KiB or 1
/// pass, a salt under 8 bytes) or the hash outside the 16 to 64 bytes that this one makes, or when `memory` is too
/// small. Every block is wiped before it returns, so the memory holds nothing of the secret afterwards.
bool Hash(const Input& input, std::span<std::uint8_t> hash, std::span<Block> memory,
          Compression compression = Fastest());
}
