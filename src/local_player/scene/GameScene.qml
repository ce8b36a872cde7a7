import QtQuick
import Crovask.LocalPlayer

GameSceneBase {
    view: gameView
    tutorial: lesson

    GameView { id: gameView }
    TutorialLayer { id: lesson; view: gameView }
    InteractiveGuide {}
    NotificationDialogController { keepClearOf: gameView.sidePanel }
    CvkMapPlaylistController {}
}
