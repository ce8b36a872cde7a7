/*
 * Raises a game's events one after another and checks which playlist name the controller reports
 * after each.
 */
#include "game_screen/events/ui_events.h"
#include "game_screen/music/map_playlist_controller.h"
#include "state/events/game_events.h"
#include "state/game_state.h"
#include "support/screen/screen.h"

namespace Crovask::Tests
{
TEST(MapMusic, FollowsInfluenceAndCombatOnceTheGameIsLive)
{
    Screen screen;
    const auto& music = screen.Show<Gameplay::CvkMapPlaylistController>("CvkMapPlaylistController {}");

    Core::GameState::OnInfluenceChanged.Raise(3);
    EXPECT_EQ(music.playlistName(), "influence_1");
    Core::GameEvents::OnGameStart({});
    EXPECT_EQ(music.playlistName(), "influence_2");

    Gameplay::UIEvents::OnCombatStart();
    // The 13 arrives during combat and must not show yet; it counts once combat ends, without
    // being raised again.
    Core::GameState::OnInfluenceChanged.Raise(13);
    EXPECT_EQ(music.playlistName(), "combat");
    Gameplay::UIEvents::OnCombatEnd();
    EXPECT_EQ(music.playlistName(), "influence_4");
}
}
