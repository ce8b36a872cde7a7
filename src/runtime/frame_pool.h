#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace Crovask::Detail
{
/// Where the frames of tasks come from. Every action of a game makes and frees a few dozen of them, of a few dozen
/// sizes, which is more than the general heap keeps at hand; here a freed frame waits for the next of its size, on the
/// thread that freed it. A frame larger than any the rules make goes to the heap itself. Inline, since it serves every
/// task.
struct FramePool
{
    static void* Take(std::size_t size)
    {
        const std::size_t sizeClass = SizeClassOf(size);
        if (!Pooled || sizeClass >= SizeClasses)
            return ::operator new(size);
        if (FreeFrame* frame = _free[sizeClass])
        {
            _free[sizeClass] = frame->Next;
            return frame;
        }
        return ::operator new(sizeClass * Granule);
    }

    static void Give(void* frame, std::size_t size) noexcept
    {
        const std::size_t sizeClass = SizeClassOf(size);
        if (!Pooled || sizeClass >= SizeClasses)
            return ::operator delete(frame, size);
        _free[sizeClass] = ::new (frame) FreeFrame{_free[sizeClass]};
    }

private:
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The address sanitizer is to see each frame freed, and any use of it afterwards.
    static constexpr bool Pooled = false;
#else
    static constexpr bool Pooled = true;
#endif
#else
    static constexpr bool Pooled = true;
#endif

    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t SizeClasses = 64;

    struct FreeFrame
    {
        FreeFrame* Next;
    };

    static constexpr std::size_t SizeClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }

    /// Never given back: a thread holds at most the frames that it once had alive at the same time.
    static inline thread_local constinit std::array<FreeFrame*, SizeClasses> _free{};
};
}
