#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

namespace Crovask::Server::Store
{
/// One thread waits until another tells it to go on: the hand-over of a result to the thread that waits for it.
///
/// Whoever wakes the waiter keeps it alive until `Set` has returned (by a `std::shared_ptr` of it, or of what holds
/// it), so that the waiter may return and drop it as soon as he wakes. It never spins: on a busy processor a thread
/// that spins only takes turns away from the one it waits for.
class Wakeup
{
public:
    static std::shared_ptr<Wakeup> Make() { return std::make_shared<Wakeup>(); }

    void Set()
    {
        {
            std::lock_guard lock(_mutex);
            _set = true;
        }
        // Told after the lock is let go, so that the waiter who wakes finds it free.
        _woken.notify_one();
    }

    void Wait()
    {
        std::unique_lock lock(_mutex);
        _woken.wait(lock, [this] { return _set; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _woken;
    bool _set = false;
};
}
