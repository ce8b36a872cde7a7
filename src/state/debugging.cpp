/*
 * Sets or clears developer flags, announcing the result, and names the stored fields for the
 * archive.
 */
#include "state/debugging.h"

#include "runtime/archive.h"
#include "state/events/debugging_events.h"

namespace Crovask::Core
{
void PlayerDebugging::SetFlag(Options option, bool apply)
{
    // From 5 (flags 1 and 4), clearing 4 gives 5 & ~4 = 1; other flags keep their value.
    _options = apply ? _options | option : _options & ~option;
    DebuggingEvents::OnPlayerDebuggingSpecificOptionUpdated(option);
    DebuggingEvents::OnPlayerDebuggingOptionsUpdated(_options);
}

void PlayerDebugging::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.PlayerDebugging");
    archive.Member("options", _options);
}

void DebuggingConfiguration::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.DebuggingConfiguration");
    archive.Member("PlayerDebug", PlayerDebug);
}
}
