/*
 * Chooses the music for the map from two facts, the band of influence and whether a combat is on.
 * Each event records its fact and then asks for the playlist to be chosen again, which has no
 * effect until the game's start event has arrived.
 */
#include "game_screen/music/map_playlist_controller.h"

#include "game_screen/events/ui_events.h"
#include "state/events/game_events.h"
#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Gameplay
{
void CvkMapPlaylistController::OnCreated()
{
    // The clamp further down needs this too: with no bands its upper bound would be below its
    // lower one.
    Require(!influencePlaylists().isEmpty(), "The map needs at least one influence playlist");
    PlayPlaylist(influencePlaylists().front());
}

void CvkMapPlaylistController::OnEnabled()
{
    _whileEnabled += UIEvents::CombatStart.Subscribe([this] { SetCombatMode(true); });
    _whileEnabled += UIEvents::CombatEnd.Subscribe([this] { SetCombatMode(false); });
    _whileEnabled += Core::GameState::OnInfluenceChanged.Subscribe(this, &CvkMapPlaylistController::OnInfluenceChanged);
    _whileEnabled += Core::GameEvents::Start.Subscribe([this](const Core::GameConfig&) {
        _canChangePlaylists = true;
        UpdateMusicControllerPlaylist();
    });
}

void CvkMapPlaylistController::OnInfluenceChanged(int influence)
{
    // The thirteenth point ends the game, so the bands share out the twelve before it.
    constexpr int InfluenceInPlay = 12;
    const qsizetype bands = influencePlaylists().size();
    // With four bands, influence 0 to 2 gives index 0, 3 to 5 gives 1, 6 to 8 gives 2 and 9 to 11
    // gives 3. At 12 the division gives 4, which is clamped to 3.
    _influencePlaylistIndex = std::clamp<qsizetype>(influence * bands / InfluenceInPlay, 0, bands - 1);
    UpdateMusicControllerPlaylist();
}

void CvkMapPlaylistController::SetCombatMode(bool inCombat)
{
    _inCombatMode = inCombat;
    UpdateMusicControllerPlaylist();
}

void CvkMapPlaylistController::UpdateMusicControllerPlaylist()
{
    // The band and the combat mode are recorded even while this is closed, so the start event
    // finds them up to date.
    if (_canChangePlaylists)
        PlayPlaylist(_inCombatMode ? combatPlaylist() : influencePlaylists().at(_influencePlaylistIndex));
}
}
