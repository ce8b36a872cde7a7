#pragma once

#include "runtime/error.h"

#include <cstdint>
#include <iterator>

namespace Crovask::Core::AI
{
/// Where the computer's whims come from. It is never the game's own generator: the computer's answers are logged and
/// replayed without being asked for again, so they must leave every seeded draw as it is.
class IChance
{
public:
    virtual ~IChance() = default;

    /// 32 well-mixed bits, new at every read.
    virtual std::uint32_t Next() = 0;

    /// A number from `min` up to `max - 1`; `min`, without a read, when there is nothing to choose between.
    int Range(int min, int max);

    /// One element of a list, which must not be empty.
    template <typename List>
    auto Pick(const List& list)
    {
        Require(!std::empty(list), "There is nothing to pick from");
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(std::size(list))))];
    }
};

/// The same seed gives the same values in every build, and neighbouring seeds give unrelated ones.
class SeededChance final : public IChance
{
public:
    explicit SeededChance(std::uint64_t seed) : _state(seed) {}

    /// A source that differs from one launch to the next, for the game itself.
    static SeededChance FromClock();

    std::uint32_t Next() override;

private:
    std::uint64_t _state;
};
}
