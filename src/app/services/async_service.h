#pragma once

#include "runtime/completion_source.h"
#include "runtime/task_scope.h"

#include <vector>

namespace Crovask::App
{
/// Runs the routines of services. They outlive every scene, and end together when the application quits.
class CoroutineRunner
{
public:
    /// `start` returns the routine's task.
    template <class Start>
    void Run(Start start)
    {
        _routines.Run(start).Forget();
    }

    /// Unwinds every routine, so that none resumes in an application that is closing.
    void StopAll() { _routines.Cancel(); }

private:
    TaskScope _routines;
};

/// A service that loads over several frames, after the services it depends on. One whose loading fails is never ready.
class AsyncService
{
public:
    AsyncService(const AsyncService&) = delete;
    AsyncService& operator=(const AsyncService&) = delete;
    virtual ~AsyncService() = default;

    /// Starts loading and returns at once.
    void Initialize();

    bool IsReady() const { return _ready.IsCompleted(); }
    Task<> Ready() const { return _ready.Wait(); }

protected:
    /// Null dependencies are skipped.
    explicit AsyncService(CoroutineRunner& runner, std::vector<const AsyncService*> dependencies = {});

    CoroutineRunner& Runner() const { return _coroutineRunner; }
    virtual Task<> LoadRoutine();

private:
    Task<> LoadService();
    Task<> WaitForDependencies() const;

    CoroutineRunner& _coroutineRunner;
    std::vector<const AsyncService*> _dependencies;
    CompletionSource<> _ready;
};
}
