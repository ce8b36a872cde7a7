#pragma once

#include "runtime/log.h"

#include <random>
#include <string_view>

namespace Crovask::Core
{
/// The source of every chance in the rules. The same seed and calls give the same results in every build.
class SeededRandom
{
public:
    explicit SeededRandom(int seed);

    /// A number from minValue up to, but not including, maxValue.
    /// A span of 0 or 1 gives minValue and makes no draw, which saves rely on. A negative span throws.
    int Range(int minValue, int maxValue);

private:
    double NextFraction();

    std::mt19937 _generator;
};

/// A trace of the use of chance, so that the logs of two runs of one game can be compared line by line.
struct RNGDebug
{
    /// Steps taken by deck shuffles since the current game was created.
    static inline int RNGUsedCount = 0;

    static void Log(std::string_view message);

    /// As `Log`, formatted only when somebody listens.
    template <class... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args)
    {
        Crovask::Log::Info(format, std::forward<Args>(args)...);
    }
};
}
