#pragma once

#include <utility>

namespace Crovask
{
/// Runs its clean-up however the block is left: by return, by failure or by cancellation. The clean-up must not throw.
template <class CleanUp>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(CleanUp cleanUp) : _cleanUp(std::move(cleanUp)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _cleanUp(); }

private:
    CleanUp _cleanUp;
};
}
