#pragma once

#include "game_screen/map/art/board_sheet.h"
#include "game_screen/map/map_view.h"
#include "support/screen_game.h"

namespace Crovask::Tests
{
using namespace Gameplay;

/// The map, mounted on a game at its first turn.
class MapStory : public testing::Test
{
protected:
    explicit MapStory(ScenarioOptions options = {}) : game(screen, std::move(options))
    {
        map.Mount(game.State(), game.Controller());
        screen.Step();
    }

    const LocationData& Place(std::string_view name) const { return game.Content().Get<LocationData>(name); }
    const CVKNode* Node(std::string_view name) const { return &game.State().RequireNode(game.Node(name)); }

    /// Lets the camera and every fade come to rest.
    void Settle() { screen.Advance(1.5); }

    void Screenshot(const QString& name)
    {
        Settle();
        screen.Find<BoardSheet>().Sharpen();
        screen.Screenshot("map_" + name);
    }

    Screen screen;
    ScreenGame game;
    MapView& map = screen.Show<MapView>("MapView { anchors.fill: parent }");
};
}
