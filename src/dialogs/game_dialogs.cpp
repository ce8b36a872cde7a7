#include "dialogs/game_dialogs.h"

#include "app/platform/build_version.h"
#include "dialogs/debug/debugging_proxy.h"

namespace Crovask::Gameplay
{
void GameDialogs::Init(const Core::GameState& state, const std::function<bool(int seat)>& holderMaySeeHand)
{
    DragTrade().Init(state);
    for (CardAnimationDialog* notice : {cardReceive(), cardReveal(), cardDiscard()})
        notice->HolderMaySeeHand = holderMaySeeHand;
}

void GameDialogs::AttachDebugTools(Core::GameControllerRunner& runner)
{
    if (App::BuildVersion::IsPublic())
        return;
    Engine::Instantiate<DebuggingProxy>("DebuggingProxy {}", this).Init(runner);
    Engine::Instantiate("DebugPanel {}", this);
}

void GameDialogs::CloseViews()
{
    Carousel().CloseView();
    Lairs().CloseView();
    Ok().CloseView();
}
}
