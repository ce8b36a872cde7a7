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

[[noreturn]] void Busy()
{
    throw BackendError(503, Protocol::Backend::BackendCodes::TooManyAttempts,
                       "The server is busy signing players in; try again in a moment", 1);
}
}

HashPool::Place& HashPool::Place::operator=(Place&& other) noexcept
{
    if (this != &other)
    {
        Release();
        _pool = std::exchange(other._pool, nullptr);
        _caller = std::move(other._caller);
        _standing = other._standing;
    }
    return *this;
}

void HashPool::Place::Release()
{
    if (HashPool* pool = std::exchange(_pool, nullptr))
        pool->Give(_caller);
}

HashPool::HashPool(unsigned threads, std::size_t queue, std::size_t perCaller, unsigned noAccountFailuresPerMinute)
    : _queue(queue),
      _perCaller(std::max<std::size_t>(1, perCaller)),
      // Ten seconds' worth at once, so that a moment's burst of mistyped addresses is not refused.
      _budgetMost(std::max(1.0, noAccountFailuresPerMinute / 6.0)),
      _refill(noAccountFailuresPerMinute / 60.0),
      _budget(_budgetMost)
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

std::size_t HashPool::Most(Standing standing) const
{
    const std::size_t capacity = Capacity();
    switch (standing)
    {
    case Standing::Guess: return std::max<std::size_t>(1, capacity - capacity / 2);
    case Standing::New: return std::max<std::size_t>(1, capacity - capacity / 4);
    case Standing::Known: break;
    }
    return capacity;
}

void HashPool::Refill()
{
    const Clock::time_point now = Clock::now();
    _budget = std::min(_budgetMost, _budget + std::chrono::duration<double>(now - _filled).count() * _refill);
    _filled = now;
}

void HashPool::NoAccountFailed()
{
    std::lock_guard lock(_mutex);
    Refill();
    _budget = std::max(0.0, _budget - 1);
}

HashPool::Place HashPool::Take(std::string caller, Standing standing)
{
    std::lock_guard lock(_mutex);
    // Every place of this standing taken: more waiting would only hold more of the listener's workers.
    // An address's own share holds once the pool is a quarter full: until then a family, or a LAN party behind one
    // address, signs in all at once.
    const auto held = _takenBy.find(caller);
    const bool busy = _taken >= Capacity() / 4;
    if (_stopping || _taken >= Most(standing) || (busy && held != _takenBy.end() && held->second >= _perCaller))
        Busy();
    if (standing == Standing::Guess)
    {
        Refill();
        if (_budget < 1)
            Busy();
    }
    ++_taken;
    ++_takenBy[caller];
    Place place;
    place._pool = this;
    place._caller = std::move(caller);
    place._standing = standing;
    return place;
}

void HashPool::Give(const std::string& caller)
{
    std::lock_guard lock(_mutex);
    --_taken;
    if (const auto held = _takenBy.find(caller); held != _takenBy.end() && --held->second == 0)
        _takenBy.erase(held);
}

std::string HashPool::Hash(Place& place, std::string_view secret, Secrets::Cost cost)
{
    std::string hashed;
    Run(place, [&] { hashed = Secrets::Hash(secret, cost); });
    return hashed;
}

bool HashPool::Verify(Place& place, std::string_view secret, const std::string& hashed)
{
    bool matches = false;
    Run(place, [&] { matches = Secrets::Verify(secret, hashed); });
    return matches;
}

std::size_t HashPool::Waiting() const
{
    std::lock_guard lock(_mutex);
    std::size_t queued = 0;
    for (const auto& jobs : _jobs)
        queued += jobs.size();
    return queued + _running;
}

void HashPool::Run(Place& place, const std::function<void()>& work)
{
    if (place._pool != this)
        Busy();
    const auto job = std::make_shared<Job>(work);
    {
        std::lock_guard lock(_mutex);
        if (_stopping)
            Busy();
        _jobs[static_cast<std::size_t>(place._standing)].push_back(job);
    }
    _ready.notify_one();
    // The pool's threads finish every job they took before they end.
    job->Finished.Wait();
    place.Release();
    if (job->Error)
        std::rethrow_exception(job->Error);
}

void HashPool::Work()
{
    std::unique_lock lock(_mutex);
    for (;;)
    {
        const auto next = [this] {
            // The best known first.
            for (auto jobs = _jobs.rbegin(); jobs != _jobs.rend(); ++jobs)
                if (!jobs->empty())
                    return &*jobs;
            return static_cast<std::deque<std::shared_ptr<Job>>*>(nullptr);
        };
        _ready.wait(lock, [&] { return _stopping || next() != nullptr; });
        auto* const jobs = next();
        if (!jobs)
            return;
        const std::shared_ptr<Job> job = std::move(jobs->front());
        jobs->pop_front();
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
