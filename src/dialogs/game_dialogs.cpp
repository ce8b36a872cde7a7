/*
 * Hands the dialogs what they need from the game and closes or updates those on view. Deferred
 * dialogs get their setup through WhenMade, while IfMade reaches one only if it exists, so that
 * closing does not create it.
 */
#include "dialogs/game_dialogs.h"

#include "app/platform/build_version.h"
#include "dialogs/debug/debugging_proxy.h"

namespace Crovask::Gameplay
{
void GameDialogs::Init(const Core::GameState& state, const std::function<bool(int seat)>& holderMaySeeHand)
{
    // The handler keeps a reference to the state, which must therefore outlive it.
    dragTrade()->WhenMade([&state](QQuickItem& dialog) { static_cast<DragTradeDialog&>(dialog).Init(state); });
    for (DeferredDialog* notice : {cardReceive(), cardReveal(), cardDiscard()})
        notice->WhenMade([holderMaySeeHand](QQuickItem& dialog) {
            static_cast<CardAnimationDialog&>(dialog).HolderMaySeeHand = holderMaySeeHand;
        });
}

void GameDialogs::AttachDebugTools(Core::GameControllerRunner& runner)
{
    if (App::BuildVersion::IsPublic())
        return;
    Engine::Instantiate<DebuggingProxy>("DebuggingProxy {}", this).Init(runner);
    Engine::Instantiate("DebugPanel {}", this);
}

void GameDialogs::EndTradeWaiting(std::optional<int> ofSeat)
{
    DragTradeDialog* trade = dragTrade()->IfMade<DragTradeDialog>();
    if (!trade)
        return;
    const Core::Trade& shown = trade->ShownTrade();
    // With traders 1 and 2, a call for seat 3 leaves the trade waiting.
    if (!ofSeat || *ofSeat == shown.TraderIdx || *ofSeat == shown.TradeeIdx)
        trade->EndWaiting();
}

void GameDialogs::CloseViews()
{
    Carousel().CloseView();
    if (LairDialog* lairs = _lairs->IfMade<LairDialog>())
        lairs->CloseView();
    Ok().CloseView();
}
}
