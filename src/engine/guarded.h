#pragma once

namespace Crovask::Engine
{
/// Logs the exception being handled as an error. A cancellation is no failure and passes in silence.
void LogCurrentException() noexcept;

/// Runs code that Qt or the frame loop calls: its failure is logged, and the rest of the frame goes on.
template <typename Function>
void Guarded(Function&& function) noexcept
{
    try
    {
        function();
    }
    catch (...)
    {
        LogCurrentException();
    }
}
}
