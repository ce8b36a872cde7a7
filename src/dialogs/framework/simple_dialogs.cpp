/*
 * Closes animated dialogs through a coroutine that ends by destroying them, and ties the game's
 * pause and the screen saver to a component being enabled.
 */
#include "dialogs/framework/simple_dialogs.h"

#include "state/events/game_events.h"

#include <SDL_video.h>

namespace Crovask::Gameplay
{
void SimpleAnimatedDialog::OnEnabled()
{
    if (openOnEnable())
        StartOpening();
}

void SimpleAnimatedDialog::Close()
{
    Run([this] { return CloseAndDestroy(); });
}

Task<> SimpleAnimatedDialog::CloseAndDestroy()
{
    // The closing must finish before the object it runs on is destroyed.
    co_await CloseDialog();
    Engine::Destroy(this);
}

void PauseDialogController::OnEnabled()
{
    Core::GameEvents::RequestGamePause(true);
    SDL_EnableScreenSaver();
}

void PauseDialogController::OnDisabled()
{
    Core::GameEvents::RequestGamePause(false);
    SDL_DisableScreenSaver();
}
}
