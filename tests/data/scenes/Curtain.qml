import Crovask.App

Scene {
    TimelineSceneLoader {
        timeline: Timeline { duration: 0.3; SceneControlTrack { SceneControlClip { start: 0.1; duration: 0.1 } } }
    }
}
