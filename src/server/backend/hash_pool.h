#pragma once

#include "server/backend/secrets.h"
#include "server/store/wakeup.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Crovask::Server::Backend
{
/// Where every Argon2id hash and check of the backend runs: a few threads of their own, below the others' priority,
/// and a bounded queue before them. A flood of sign-ins waits here, holding at most `threads + queue` of the
/// listener's workers while it waits, so the calls that hash nothing and the relay go on as before; a hash that finds
/// the queue full is refused at once with 503, to be tried again in a moment. Safe to call from any thread.
class HashPool
{
public:
    /// What its threads are named, as `top`, a profile and the backend bench tell them from the server's others.
    static constexpr const char* ThreadName = "crovask-hash";

    HashPool(unsigned threads, std::size_t queue);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    /// As Secrets::Hash and Secrets::Verify, on the pool's threads; the caller waits for the answer.
    std::string Hash(std::string_view secret, Secrets::Cost cost);
    bool Verify(std::string_view secret, const std::string& hashed);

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

    void Run(const std::function<void()>& work);
    void Work();

    std::size_t _queue;
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::shared_ptr<Job>> _jobs;
    std::size_t _running = 0;
    bool _stopping = false;
    std::vector<std::jthread> _threads;
};
}
