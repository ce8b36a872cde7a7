#pragma once

#include <chrono>

namespace Crovask::Engine
{
/// Work handed to another thread, whose outcome a later frame takes up. The game's frames never wait for it. A test's
/// frames, which pass on a virtual clock as fast as they run, wait for it before each frame, so that no number of
/// frames can pass before work that a player's real second would have seen done.
class BackgroundWork
{
public:
    /// Held by the worker for as long as it works.
    class Errand
    {
    public:
        Errand();
        ~Errand();
        Errand(const Errand&) = delete;
        Errand& operator=(const Errand&) = delete;
    };

    /// Returns once no errand is held, or false after `patience`.
    static bool AwaitNone(std::chrono::milliseconds patience);
};
}
