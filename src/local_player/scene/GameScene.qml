import QtQuick
import Crovask.LocalPlayer

GameSceneBase {
    view: gameView

    GameView { id: gameView }
    NotificationDialogController {}
    CvkMapPlaylistController {}
}
