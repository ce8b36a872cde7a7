#pragma once

#include "game_screen/events/scene_game.h"
#include "support/app/test_application.h"
#include "support/scenario.h"
#include "support/screen/screen.h"
#include "support/test_game.h"

namespace Crovask::Tests
{
/// Gives a screen the application's services and the shipped `GameContent`, unless it has them.
inline const GameContent& AddGameServices(Screen& screen)
{
    const GameContent& content = ContentIn(AssetFolder() / "rules");
    if (!screen.Services().Find<ILocalisationService>())
        AddAppServices(screen.Services());
    screen.Services().Provide<GameContent>(const_cast<GameContent&>(content));
    return content;
}

/// A scenario on the shipped content that runs on a screen's clock and is the scene's game. Declare it right after the
/// screen. It stands at the first hunter's turn of day 1.
class ScreenGame : public Scenario
{
public:
    explicit ScreenGame(Screen& screen, ScenarioOptions options = {}, Gameplay::ILocalPlayer* localPlayer = nullptr)
        : Scenario(On(screen, std::move(options))), _mounted(State(), Controller(), localPlayer)
    {}

    /// Thursday: a trail of five cards with Cork at its head and Lincoln revealed, influence 4, a wounded and bitten
    /// Pelloway, and cards in every hand.
    ScreenGame& InProgress()
    {
        Trail({"Cork", "Dublin", "Chester", "Lincoln", "Newcastle"}).Influence(4);
        PlaceEncounter("Dublin", "Wolves");
        PlaceEncounter("Lincoln", "New Vampire");
        PlaceEncounter("Lincoln", "Hoax");
        Hunter(0).Holds("Fast Horses").Holds("Express").Holds("Hired Scouts");
        Hunter(1).Wounded(2).Bitten().Holds("Garlic").Holds("Stake").Holds("Long Night");
        Hunter(2).Holds("Hypnosis");
        Hunter(3).Holds("Rifle").Holds("Local Train");
        Morvane().Holds("Roadblock");
        Arrange([](GameState& state) {
            state.LocationTrail[3]->GetLocationCard().Reveal();
            state.Turn.DayNum = 4;
        });
        return *this;
    }

private:
    static ScenarioOptions On(Screen& screen, ScenarioOptions options)
    {
        AddGameServices(screen);
        options.Content = AssetFolder() / "rules";
        options.HostFrame = [&screen] { screen.Step(); };
        return options;
    }

    Gameplay::SceneGame _mounted;
};
}
