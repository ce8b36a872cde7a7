/*
 * Fills the display from the scene's game, as soon as this is created if one is mounted, and
 * whenever one is mounted later.
 */
#include "game_screen/hud/game_hud.h"

#include "game_screen/events/scene_game.h"

namespace Crovask::Gameplay
{
void GameHud::Mount()
{
    _playerHud->Init();
    _seals->Init();
    _stateVisuals->Init();
    _influenceTracker->Init();
    _trail->Mount();
    _deckDiscards->Init();
    _inPlayCards->Init();
}

void GameHud::OnCreated()
{
    _whileAlive += SceneGame::Mounted.Subscribe(this, &GameHud::Mount);
    if (SceneGame::IsMounted())
        Mount();
}
}
