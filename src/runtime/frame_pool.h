#pragma once

#include <cstddef>

namespace Crovask::Detail
{
/// Where the frames of tasks come from. Every action of a game makes and frees a few dozen of them, of a few dozen
/// sizes, which is more than the general heap keeps at hand; here a freed frame waits for the next of its size, on the
/// thread that freed it. A frame larger than any the rules make goes to the heap itself.
struct FramePool
{
    static void* Take(std::size_t size);
    static void Give(void* frame, std::size_t size) noexcept;
};
}
