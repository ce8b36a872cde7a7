/*
 * Rethrows the exception being handled to sort it by type, so it may be called only while one is
 * being handled.
 */
#include "engine/guarded.h"

#include "runtime/error.h"
#include "runtime/log.h"
#include "runtime/wait.h"

namespace Crovask::Engine
{
void LogCurrentException() noexcept
{
    try
    {
        throw;
    }
    catch (const TaskCancelled&)
    {
        return;
    }
    catch (...)
    {
        Log::Error("Exception: {}", MessageOf(std::current_exception()));
    }
}
}
