/*
 * Counts the errands in progress under one mutex and lets a caller wait, for a limited time, until
 * the count is 0.
 */
#include "engine/background_work.h"

#include <condition_variable>
#include <mutex>

namespace Crovask::Engine
{
namespace
{
std::mutex lock;
std::condition_variable ended;
int held = 0;
}

BackgroundWork::Errand::Errand()
{
    const std::scoped_lock holding(lock);
    ++held;
}

BackgroundWork::Errand::~Errand()
{
    {
        const std::scoped_lock holding(lock);
        --held;
    }
    // Comes after the lock is released, so that a woken waiter can take it at once.
    ended.notify_all();
}

bool BackgroundWork::AwaitNone(std::chrono::milliseconds patience)
{
    std::unique_lock holding(lock);
    return ended.wait_for(holding, patience, [] { return held == 0; });
}
}
