/*
 * Loading runs as one routine: the dependencies are awaited, then one more frame, then the
 * override of LoadRoutine. _ready completes last, so an exception on the way leaves the service
 * unready.
 */
#include "app/services/async_service.h"

namespace Crovask::App
{
AsyncService::AsyncService(CoroutineRunner& runner, std::vector<const AsyncService*> dependencies)
    : _coroutineRunner(runner), _dependencies(std::move(dependencies))
{
    // Dropped here so that the wait loop can dereference every entry.
    std::erase(_dependencies, nullptr);
}

void AsyncService::Initialize()
{
    _coroutineRunner.Run([this] { return LoadService(); });
}

Task<> AsyncService::LoadRoutine()
{
    co_await NextFrame();
}

Task<> AsyncService::LoadService()
{
    co_await WaitForDependencies();
    co_await LoadRoutine();
    _ready.Complete();
}

Task<> AsyncService::WaitForDependencies() const
{
    for (const AsyncService* dependency : _dependencies)
        co_await dependency->Ready();
    co_await NextFrame();
}
}
