#include "runtime/task_scope.h"

namespace Crovask
{
void TaskScope::Cancel()
{
    // Unwinding may destroy this object, so only the local handle is used from here on.
    if (const Detail::ScopeHandle state = std::exchange(_state, nullptr))
    {
        state->Cancelled = true;
        state->Waits.ResumeAll();
    }
}

const Detail::ScopeHandle& TaskScope::State()
{
    if (!_state)
        _state = std::make_shared<Detail::ScopeState>();
    return _state;
}
}
