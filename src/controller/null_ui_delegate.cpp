/*
 * Hands out one shared silent view and defines the overrides that need more than an empty body:
 * two fail, one signals a completion source.
 */
#include "controller/null_ui_delegate.h"

#include "runtime/error.h"

namespace Crovask::Core
{
NullUIDelegate& NullUIDelegate::Instance()
{
    static NullUIDelegate silent;
    return silent;
}

Task<const CVKNode*> NullUIDelegate::MorvaneChooseLocation(ConnectionType, int)
{
    Fail("Tried to wait for Human Morvane to choose a location without a real UIDelegate");
}

Task<const CVKNode*> NullUIDelegate::MorvaneChooseWolfFormLocation(int)
{
    Fail("Tried to wait for Human Morvane to choose a Wolf Form target location without a real UIDelegate");
}

Task<> NullUIDelegate::PlayCombatCardAnimation(Player&, std::function<Task<>()>, std::string,
                                               std::shared_ptr<CompletionSource<bool>> endOfAnimationSource)
{
    // Whoever waits on the source rather than on the returned task is released here; a null source
    // leaves nothing to signal.
    if (endOfAnimationSource)
        endOfAnimationSource->Complete(false);
    return Done();
}
}
