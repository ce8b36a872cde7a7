#pragma once

#include "ui_toolkit/audio/sound_components.h"

namespace Crovask::Gameplay
{
/// The game scene's music: one playlist for each band of Morvane's influence, and another during a combat. A replay
/// changes nothing that can be heard; the music follows the game from the start of live play.
class CvkMapPlaylistController : public UI::ScenePlaylist
{
    Q_OBJECT
    QML_ELEMENT
    /// The lowest band first.
    CROVASK_PROPERTY(QStringList, influencePlaylists,
                     QStringList({"influence_1", "influence_2", "influence_3", "influence_4"}))
    CROVASK_PROPERTY(QString, combatPlaylist, "combat")

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void OnInfluenceChanged(int influence);
    void SetCombatMode(bool inCombat);
    void UpdateMusicControllerPlaylist();

    qsizetype _influencePlaylistIndex = 0;
    bool _inCombatMode = false;
    bool _canChangePlaylists = false;
};
}
