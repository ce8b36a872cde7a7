#include "server/backend/hash_pool.h"

#include "protocol/backend/backend_codes.h"
#include "server/backend/backend_error.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

namespace Crovask::Server::Backend
{
namespace
{
/// Nice 10: a hash gives way to any call or relay thread that wakes, yet goes on whenever they rest.
constexpr int HashNiceness = 10;
}

HashPool::HashPool(unsigned threads, std::size_t queue) : _queue(queue)
{
    for (unsigned thread = 0; thread < std::max(1u, threads); ++thread)
        _threads.emplace_back([this] {
            // On Linux a niceness belongs to the thread that sets it, not to its whole process.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), HashNiceness);
            pthread_setname_np(pthread_self(), ThreadName);
            Work();
        });
}

HashPool::~HashPool()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _ready.notify_all();
    _threads.clear();
}

std::string HashPool::Hash(std::string_view secret, Secrets::Cost cost)
{
    std::string hashed;
    Run([&] { hashed = Secrets::Hash(secret, cost); });
    return hashed;
}

bool HashPool::Verify(std::string_view secret, const std::string& hashed)
{
    bool matches = false;
    Run([&] { matches = Secrets::Verify(secret, hashed); });
    return matches;
}

std::size_t HashPool::Waiting() const
{
    std::lock_guard lock(_mutex);
    return _jobs.size() + _running;
}

void HashPool::Run(const std::function<void()>& work)
{
    const auto job = std::make_shared<Job>(work);
    {
        std::lock_guard lock(_mutex);
        // Every thread busy and the queue full: more waiting would only hold more of the listener's workers.
        if (_stopping || _running + _jobs.size() >= _threads.size() + _queue)
            throw BackendError(503, Protocol::Backend::BackendCodes::TooManyAttempts,
                               "The server is busy signing players in; try again in a moment", 1);
        _jobs.push_back(job);
    }
    _ready.notify_one();
    // The pool's threads finish every job they took before they end.
    job->Finished.Wait();
    if (job->Error)
        std::rethrow_exception(job->Error);
}

void HashPool::Work()
{
    std::unique_lock lock(_mutex);
    for (;;)
    {
        _ready.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty())
            return;
        const std::shared_ptr<Job> job = std::move(_jobs.front());
        _jobs.pop_front();
        ++_running;
        lock.unlock();
        try
        {
            job->Work();
        }
        catch (...)
        {
            job->Error = std::current_exception();
        }
        lock.lock();
        --_running;
        lock.unlock();
        job->Finished.Set();
        lock.lock();
    }
}
}
