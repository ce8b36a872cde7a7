#include "server/backend/argon2id.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CROVASK_ARGON2_AVX2 1
#include <immintrin.h>
#endif

namespace Crovask::Server::Backend::Argon2id
{
namespace
{
// Blocks are read and written as the bytes they are on a little-endian processor.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Block) == 1024);

constexpr std::uint32_t Version = 0x13;
constexpr std::uint32_t Type = 2;
/// A pass goes through the memory in four slices; within the first two of the first pass, which blocks are mixed in
/// does not depend on the secret.
constexpr std::uint32_t Slices = 4;
constexpr std::size_t AddressesInBlock = std::size(Block{}.Words);
constexpr std::size_t Blake2bBytes = crypto_generichash_blake2b_BYTES_MAX;

/// BLAKE2b of a given length over what is added to it, wiped when it ends.
class Blake2b
{
public:
    explicit Blake2b(std::size_t bytes) : _bytes(bytes) { crypto_generichash_blake2b_init(&_state, nullptr, 0, bytes); }
    ~Blake2b() { sodium_memzero(&_state, sizeof _state); }
    Blake2b(const Blake2b&) = delete;
    Blake2b& operator=(const Blake2b&) = delete;

    Blake2b& Add(const void* bytes, std::size_t size)
    {
        crypto_generichash_blake2b_update(&_state, static_cast<const unsigned char*>(bytes), size);
        return *this;
    }
    Blake2b& Add(std::span<const std::uint8_t> bytes) { return Add(bytes.data(), bytes.size()); }
    /// A 32-bit number, little-endian: every length and parameter that Argon2 hashes.
    Blake2b& Add(std::uint32_t number) { return Add(&number, sizeof number); }

    void Finish(std::uint8_t* out) { crypto_generichash_blake2b_final(&_state, out, _bytes); }

private:
    crypto_generichash_blake2b_state _state;
    std::size_t _bytes;
};

/// Argon2's hash of variable length, for the 1 KiB of a block: the first half of each BLAKE2b-512 in a chain over `in`,
/// and the whole of the last.
void FillFromHash(Block& block, std::span<const std::uint8_t> in)
{
    auto* out = reinterpret_cast<std::uint8_t*>(block.Words);
    std::array<std::uint8_t, Blake2bBytes> link{};
    Blake2b(Blake2bBytes).Add(std::uint32_t{sizeof(Block)}).Add(in).Finish(link.data());
    std::size_t left = sizeof(Block);
    for (; left > Blake2bBytes; left -= Blake2bBytes / 2, out += Blake2bBytes / 2)
    {
        std::memcpy(out, link.data(), Blake2bBytes / 2);
        Blake2b(Blake2bBytes).Add(link).Finish(link.data());
    }
    std::memcpy(out, link.data(), left);
    sodium_memzero(link.data(), link.size());
}

// The compression G of two blocks into a third, in the portable form: each word of the blocks' exclusive or goes
// through BLAKE2b's round, with a multiplication added, once along the rows of 16 words and once down the columns of
// pairs; the result is that mixed with the unmixed one.

std::uint64_t MultiplyAdd(std::uint64_t x, std::uint64_t y)
{
    constexpr std::uint64_t Low = 0xFFFF'FFFF;
    return x + y + 2 * ((x & Low) * (y & Low));
}

void Mix(std::uint64_t& a, std::uint64_t& b, std::uint64_t& c, std::uint64_t& d)
{
    a = MultiplyAdd(a, b);
    d = std::rotr(d ^ a, 32);
    c = MultiplyAdd(c, d);
    b = std::rotr(b ^ c, 24);
    a = MultiplyAdd(a, b);
    d = std::rotr(d ^ a, 16);
    c = MultiplyAdd(c, d);
    b = std::rotr(b ^ c, 63);
}

/// BLAKE2b's round on the 16 words of `w` whose places `at(0)` to `at(15)` give, as a 4 by 4 matrix: its columns, then
/// its diagonals.
template <class Place>
void Round(std::uint64_t* w, Place at)
{
    Mix(w[at(0)], w[at(4)], w[at(8)], w[at(12)]);
    Mix(w[at(1)], w[at(5)], w[at(9)], w[at(13)]);
    Mix(w[at(2)], w[at(6)], w[at(10)], w[at(14)]);
    Mix(w[at(3)], w[at(7)], w[at(11)], w[at(15)]);
    Mix(w[at(0)], w[at(5)], w[at(10)], w[at(15)]);
    Mix(w[at(1)], w[at(6)], w[at(11)], w[at(12)]);
    Mix(w[at(2)], w[at(7)], w[at(8)], w[at(13)]);
    Mix(w[at(3)], w[at(4)], w[at(9)], w[at(14)]);
}

/// `next` becomes G(`previous`, `reference`), and with `onto` that is mixed into what `next` held: the passes after
/// the first. `next` may be `reference`.
void CompressPortable(const Block& previous, const Block& reference, Block& next, bool onto)
{
    Block mixed;
    Block kept;
    for (std::size_t word = 0; word < std::size(mixed.Words); ++word)
    {
        mixed.Words[word] = previous.Words[word] ^ reference.Words[word];
        kept.Words[word] = onto ? mixed.Words[word] ^ next.Words[word] : mixed.Words[word];
    }
    for (int row = 0; row < 8; ++row)
        Round(mixed.Words, [row](int k) { return 16 * row + k; });
    for (int column = 0; column < 8; ++column)
        Round(mixed.Words, [column](int k) { return 2 * column + 16 * (k / 2) + k % 2; });
    for (std::size_t word = 0; word < std::size(mixed.Words); ++word)
        next.Words[word] = mixed.Words[word] ^ kept.Words[word];
}

#if CROVASK_ARGON2_AVX2
// The same with AVX2, four words to a register: a row's round is the four registers of its 16 words, its diagonals
// lined up by turning three of them; a column's words lie in the halves of eight registers, which two columns at a
// time swap into four and back.
#define CROVASK_AVX2 __attribute__((target("avx2")))

CROVASK_AVX2 inline __m256i MultiplyAdd(__m256i x, __m256i y)
{
    const __m256i product = _mm256_mul_epu32(x, y);
    return _mm256_add_epi64(_mm256_add_epi64(x, y), _mm256_add_epi64(product, product));
}

/// Each word turned right by 24 and by 16 bits: its bytes moved along within it.
CROVASK_AVX2 inline __m256i TurnRight24(__m256i x)
{
    return _mm256_shuffle_epi8(x, _mm256_setr_epi8(3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10, //
                                                   3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9, 10));
}

CROVASK_AVX2 inline __m256i TurnRight16(__m256i x)
{
    return _mm256_shuffle_epi8(x, _mm256_setr_epi8(2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9, //
                                                   2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15, 8, 9));
}

CROVASK_AVX2 inline void Mix(__m256i& a, __m256i& b, __m256i& c, __m256i& d)
{
    a = MultiplyAdd(a, b);
    d = _mm256_shuffle_epi32(_mm256_xor_si256(d, a), _MM_SHUFFLE(2, 3, 0, 1));
    c = MultiplyAdd(c, d);
    b = TurnRight24(_mm256_xor_si256(b, c));
    a = MultiplyAdd(a, b);
    d = TurnRight16(_mm256_xor_si256(d, a));
    c = MultiplyAdd(c, d);
    b = _mm256_xor_si256(b, c);
    b = _mm256_xor_si256(_mm256_srli_epi64(b, 63), _mm256_add_epi64(b, b));
}

CROVASK_AVX2 inline void Round(__m256i& a, __m256i& b, __m256i& c, __m256i& d)
{
    Mix(a, b, c, d);
    b = _mm256_permute4x64_epi64(b, _MM_SHUFFLE(0, 3, 2, 1));
    c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(1, 0, 3, 2));
    d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(2, 1, 0, 3));
    Mix(a, b, c, d);
    b = _mm256_permute4x64_epi64(b, _MM_SHUFFLE(2, 1, 0, 3));
    c = _mm256_permute4x64_epi64(c, _MM_SHUFFLE(1, 0, 3, 2));
    d = _mm256_permute4x64_epi64(d, _MM_SHUFFLE(0, 3, 2, 1));
}

CROVASK_AVX2 inline __m256i Load(const Block& block, int r)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(block.Words) + r);
}

CROVASK_AVX2 void CompressAvx2(const Block& previous, const Block& reference, Block& next, bool onto)
{
    constexpr int Registers = sizeof(Block) / sizeof(__m256i);
    __m256i mixed[Registers];
    __m256i kept[Registers];
    for (int r = 0; r < Registers; ++r)
    {
        mixed[r] = _mm256_xor_si256(Load(previous, r), Load(reference, r));
        kept[r] = onto ? _mm256_xor_si256(mixed[r], Load(next, r)) : mixed[r];
    }
    for (int row = 0; row < 8; ++row)
        Round(mixed[4 * row], mixed[4 * row + 1], mixed[4 * row + 2], mixed[4 * row + 3]);
    // Columns 2k and 2k + 1 are the low and the high halves of registers k, k + 4, ..., k + 28.
    for (int k = 0; k < 4; ++k)
    {
        __m256i low[4];
        __m256i high[4];
        for (int i = 0; i < 4; ++i)
        {
            low[i] = _mm256_permute2x128_si256(mixed[k + 8 * i], mixed[k + 8 * i + 4], 0x20);
            high[i] = _mm256_permute2x128_si256(mixed[k + 8 * i], mixed[k + 8 * i + 4], 0x31);
        }
        Round(low[0], low[1], low[2], low[3]);
        Round(high[0], high[1], high[2], high[3]);
        for (int i = 0; i < 4; ++i)
        {
            mixed[k + 8 * i] = _mm256_permute2x128_si256(low[i], high[i], 0x20);
            mixed[k + 8 * i + 4] = _mm256_permute2x128_si256(low[i], high[i], 0x31);
        }
    }
    for (int r = 0; r < Registers; ++r)
        _mm256_store_si256(reinterpret_cast<__m256i*>(next.Words) + r, _mm256_xor_si256(mixed[r], kept[r]));
}
#endif

void Compress(Compression compression, const Block& previous, const Block& reference, Block& next, bool onto)
{
#if CROVASK_ARGON2_AVX2
    if (compression == Compression::Avx2)
        return CompressAvx2(previous, reference, next, onto);
#endif
    CompressPortable(previous, reference, next, onto);
}

/// Where the blocks mixed in come from while that does not depend on the secret: a block of 128 pseudo-random words,
/// made anew from a counter whenever they are used up.
class Addresses
{
public:
    Addresses(Compression compression, std::uint32_t pass, std::uint32_t slice, std::uint32_t blocks,
              std::uint32_t passes)
        : _compression(compression)
    {
        _input.Words[0] = pass;
        _input.Words[1] = 0;
        _input.Words[2] = slice;
        _input.Words[3] = blocks;
        _input.Words[4] = passes;
        _input.Words[5] = Type;
    }

    /// The word for the block at `index` within its slice.
    std::uint64_t For(std::uint32_t index)
    {
        if (!_made || index % AddressesInBlock == 0)
        {
            ++_input.Words[6];
            Compress(_compression, _zero, _input, _addresses, false);
            Compress(_compression, _zero, _addresses, _addresses, false);
            _made = true;
        }
        return _addresses.Words[index % AddressesInBlock];
    }

private:
    Compression _compression;
    Block _zero{};
    Block _input{};
    Block _addresses{};
    bool _made = false;
};

/// The column of the block that the block at `index` of `slice` in `pass` mixes in, drawn by `random` from those
/// already made, the one just before it excepted, with the nearest the likeliest.
std::uint32_t Reference(std::uint32_t pass, std::uint32_t slice, std::uint32_t index, std::uint32_t random,
                        std::uint32_t segment, std::uint32_t columns)
{
    const std::uint64_t area = pass == 0 ? slice * segment + index - 1 : columns - segment + index - 1;
    std::uint64_t drawn = std::uint64_t{random} * random >> 32;
    drawn = area - 1 - (area * drawn >> 32);
    const std::uint64_t start = pass == 0 || slice == Slices - 1 ? 0 : (slice + 1) * segment;
    return static_cast<std::uint32_t>((start + drawn) % columns);
}
}

Compression Fastest()
{
#if CROVASK_ARGON2_AVX2
    static const Compression fastest = __builtin_cpu_supports("avx2") ? Compression::Avx2 : Compression::Portable;
    return fastest;
#else
    return Compression::Portable;
#endif
}

bool Hash(const Input& input, std::span<std::uint8_t> hash, std::span<Block> memory, Compression compression)
{
    constexpr std::size_t MinimumKiB = 2 * Slices;
    if (input.Passes < 1 || input.MemoryKiB < MinimumKiB || input.Salt.size() < 8 ||
        hash.size() < crypto_generichash_blake2b_BYTES_MIN || hash.size() > Blake2bBytes ||
        input.Secret.size() > UINT32_MAX || input.Salt.size() > UINT32_MAX)
        return false;
    // The memory is a whole number of slices' worth of blocks.
    const std::uint32_t columns = input.MemoryKiB / Slices * Slices;
    if (memory.size() < columns)
        return false;
    if (compression == Compression::Avx2 && Fastest() != Compression::Avx2)
        compression = Compression::Portable;
    const std::uint32_t segment = columns / Slices;

    // The first two blocks come from a hash of everything that goes in, the block's own column after it.
    std::array<std::uint8_t, Blake2bBytes + 8> seed{};
    Blake2b(Blake2bBytes)
        .Add(std::uint32_t{1})
        .Add(static_cast<std::uint32_t>(hash.size()))
        .Add(input.MemoryKiB)
        .Add(input.Passes)
        .Add(Version)
        .Add(Type)
        .Add(static_cast<std::uint32_t>(input.Secret.size()))
        .Add(input.Secret)
        .Add(static_cast<std::uint32_t>(input.Salt.size()))
        .Add(input.Salt)
        .Add(std::uint32_t{0})
        .Add(std::uint32_t{0})
        .Finish(seed.data());
    for (std::uint32_t column = 0; column < 2; ++column)
    {
        std::memcpy(seed.data() + Blake2bBytes, &column, sizeof column);
        FillFromHash(memory[column], seed);
    }
    sodium_memzero(seed.data(), seed.size());

    for (std::uint32_t pass = 0; pass < input.Passes; ++pass)
        for (std::uint32_t slice = 0; slice < Slices; ++slice)
        {
            const bool secretFree = pass == 0 && slice < Slices / 2;
            Addresses addresses(compression, pass, slice, columns, input.Passes);
            for (std::uint32_t index = pass == 0 && slice == 0 ? 2 : 0; index < segment; ++index)
            {
                const std::uint32_t column = slice * segment + index;
                const Block& previous = memory[column == 0 ? columns - 1 : column - 1];
                const std::uint64_t random = secretFree ? addresses.For(index) : previous.Words[0];
                const Block& reference =
                    memory[Reference(pass, slice, index, static_cast<std::uint32_t>(random), segment, columns)];
                Compress(compression, previous, reference, memory[column], pass > 0);
            }
        }

    Blake2b(hash.size())
        .Add(static_cast<std::uint32_t>(hash.size()))
        .Add(memory[columns - 1].Words, sizeof(Block))
        .Finish(hash.data());
    sodium_memzero(memory.data(), columns * sizeof(Block));
    return true;
}
}
