#pragma once

#include "server/backend/secrets.h"
#include "server/store/wakeup.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Crovask::Server::Backend
{
/// Where every Argon2id hash and check of the backend runs: a few threads of their own, below the others' priority,
/// and a bounded queue before them. A flood of sign-ins waits here, holding at most `threads + queue` of the
/// listener's workers while it waits, so the calls that hash nothing and the relay go on as before. Safe to call from
/// any thread.
///
/// A hash first takes a place, which says who asks and how well he is known. A place that cannot be had is refused at
/// once with 503, to be tried again in a moment, before the caller has counted anything against anyone. Once the pool
/// is a quarter full no caller's address holds more than `perCaller` places; guesses (whoever signs in to an account
/// from where it has not signed in before, or to an account that is none) take at most half of the pool, and new
/// secrets (an account made, a device or password added) at most three quarters, so that the rest is always there for
/// known devices and known addresses. The threads take the best known first, so a returning player waits at most for
/// the hashes that run.
///
/// Guesses at accounts that are none cost a whole hash each and tell nobody anything, so their failures spend one
/// budget for the whole node, refilled all the time: while it is spent, no guess gets a place, whatever account it is
/// for (so that the refusal tells nothing of which accounts there are), until the budget has filled a little again.
class HashPool
{
public:
    /// What its threads are named, as `top`, a profile and the backend bench tell them from the server's others.
    static constexpr const char* ThreadName = "crovask-hash";

    /// How well the one who asks for a hash is known, the least first.
    enum class Standing
    {
        /// A secret tried from an address that the account does not know, or for an account that is none.
        Guess,
        /// A new secret hashed to be kept.
        New,
        /// A known device, or an account's own address, or the holder of a recovery code.
        Known,
    };

    /// One hash's right to run: taken by `Take`, given back when its hash ends or when it is dropped unused.
    class Place
    {
    public:
        Place() = default;
        Place(Place&& other) noexcept { *this = std::move(other); }
        Place& operator=(Place&& other) noexcept;
        ~Place() { Release(); }
        explicit operator bool() const { return _pool != nullptr; }
        void Release();

    private:
        friend class HashPool;
        HashPool* _pool = nullptr;
        std::string _caller;
        Standing _standing = Standing::Guess;
    };

    HashPool(unsigned threads, std::size_t queue, std::size_t perCaller, unsigned noAccountFailuresPerMinute);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    /// A place for one hash of `caller` (an address by its `ShareKey`), or 503 when none is left for him.
    Place Take(std::string caller, Standing standing);

    /// As Secrets::Hash and Secrets::Verify, on the pool's threads, in `place`, which they use up; the caller waits
    /// for the answer.
    std::string Hash(Place& place, std::string_view secret, Secrets::Cost cost);
    bool Verify(Place& place, std::string_view secret, const std::string& hashed);

    /// A guess at an account that is none has failed: it spends the guesses' budget.
    void NoAccountFailed();

    /// The calls that wait for a hash now, running or queued.
    std::size_t Waiting() const;
    /// How many a caller may have to wait behind: the threads and the queue.
    std::size_t Capacity() const { return _threads.size() + _queue; }

private:
    /// One caller's hash. He waits on `Finished` alone, and without the pool's lock, so that the hashing thread that
    /// wakes him is not at once held up by him; the thread keeps the job alive until it has woken him.
    struct Job
    {
        explicit Job(const std::function<void()>& work) : Work(work) {}
        const std::function<void()>& Work;
        std::exception_ptr Error;
        Store::Wakeup Finished;
    };

    /// How many places may be taken at most, the one asked for included, by a caller of `standing`.
    std::size_t Most(Standing standing) const;
    /// Brings the guesses' budget up to now; under the lock.
    void Refill();
    void Give(const std::string& caller);
    void Run(Place& place, const std::function<void()>& work);
    void Work();

    std::size_t _queue;
    std::size_t _perCaller;
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    /// The jobs that wait, one queue for each standing.
    std::array<std::deque<std::shared_ptr<Job>>, 3> _jobs;
    std::size_t _running = 0;
    /// Places taken and not yet given back, in all and by caller.
    std::size_t _taken = 0;
    std::map<std::string, std::size_t, std::less<>> _takenBy;
    /// The guesses' budget: failures at accounts that are none, refilled at `_refill` a second up to `_budgetMost`.
    using Clock = std::chrono::steady_clock;
    double _budgetMost;
    double _refill;
    double _budget;
    Clock::time_point _filled = Clock::now();
    bool _stopping = false;
    std::vector<std::jthread> _threads;
};
}
