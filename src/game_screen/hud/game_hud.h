#pragma once

#include "game_screen/hud/character/player_hud.h"
#include "game_screen/hud/tracks/game_state_visuals.h"
#include "game_screen/hud/tracks/influence_tracker.h"
#include "game_screen/hud/trail/morvane_trail_ui.h"
#include "game_screen/hud/widgets/card_browsers.h"

namespace Crovask::Gameplay
{
/// All that lies over the map to tell how the game stands. It shows the `SceneGame` by itself as soon as there is one;
/// whoever plays tells the panel which seat to show, and awaits the changes of clock, influence and trail.
class GameHud : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameHudBase)
    CROVASK_REQUIRED(Crovask::Gameplay::PlayerHUD*, playerHud)
    CROVASK_REQUIRED(Crovask::Gameplay::CharacterSealsUI*, seals)
    CROVASK_REQUIRED(Crovask::Gameplay::GameStateVisuals*, stateVisuals)
    CROVASK_REQUIRED(Crovask::Gameplay::InfluenceTrackerUI*, influenceTracker)
    CROVASK_REQUIRED(Crovask::Gameplay::MorvaneTrailUI*, trail)
    CROVASK_REQUIRED(Crovask::Gameplay::DeckDiscardsUI*, deckDiscards)
    CROVASK_REQUIRED(Crovask::Gameplay::InPlayCardsUI*, inPlayCards)

public:
    using Component::Component;

    /// Shows the scene's game as it stands, without animation.
    void Mount();

protected:
    void OnCreated() override;
};
}
