#include "runtime/frame_pool.h"

#include <array>
#include <new>

namespace Crovask::Detail
{
namespace
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The address sanitizer is to see each frame freed, and any use of it afterwards.
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Granule = 64;
constexpr std::size_t SizeClasses = 64;

struct FreeFrame
{
    FreeFrame* Next;
};

/// Never given back: a thread holds at most the frames that it once had alive at the same time.
thread_local std::array<FreeFrame*, SizeClasses> freeFrames{};

std::size_t SizeClassOf(std::size_t size)
{
    return (size + Granule - 1) / Granule;
}
}

void* FramePool::Take(std::size_t size)
{
    const std::size_t sizeClass = SizeClassOf(size);
    if (!Pooled || sizeClass >= SizeClasses)
        return ::operator new(size);
    if (FreeFrame* frame = freeFrames[sizeClass])
    {
        freeFrames[sizeClass] = frame->Next;
        return frame;
    }
    return ::operator new(sizeClass * Granule);
}

void FramePool::Give(void* frame, std::size_t size) noexcept
{
    const std::size_t sizeClass = SizeClassOf(size);
    if (!Pooled || sizeClass >= SizeClasses)
        return ::operator delete(frame, size);
    freeFrames[sizeClass] = ::new (frame) FreeFrame{freeFrames[sizeClass]};
}
}
