#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace Crovask::Core
{
namespace Murmur3
{
/// MurmurHash3 (x86, 32 bits), fed one integer at a time. Flags count as 0 or 1.
class MurmurHash3_int
{
public:
    explicit MurmurHash3_int(std::uint32_t seed = 0) : _h1(seed) {}

    void Reset(std::uint32_t seed) { *this = MurmurHash3_int(seed); }

    void Add(std::uint32_t value)
    {
        ++_count;
        _h1 ^= std::rotl(value * C1, 15) * C2;
        _h1 = std::rotl(_h1, 13) * 5 + 0xe6546b64;
    }

    void Add(int value) { Add(static_cast<std::uint32_t>(value)); }

    void Add(std::span<const int> values)
    {
        for (const int value : values)
            Add(value);
    }

    void Add(std::initializer_list<int> values) { Add(std::span(values)); }

    std::uint32_t Digest()
    {
        // Saved hashes rely on this: the length mixed in counts values, where the published algorithm counts bytes.
        _h1 ^= _count;
        _h1 = (_h1 ^ (_h1 >> 16)) * 0x85ebca6b;
        _h1 = (_h1 ^ (_h1 >> 13)) * 0xc2b2ae35;
        _h1 ^= _h1 >> 16;
        return _h1;
    }

private:
    static constexpr std::uint32_t C1 = 0xcc9e2d51;
    static constexpr std::uint32_t C2 = 0x1b873593;

    std::uint32_t _count = 0;
    std::uint32_t _h1;
};
}

using Hasher = Murmur3::MurmurHash3_int;
}
