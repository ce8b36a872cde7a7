import Crovask.App

Scene {
    TimelineSceneLoader {
        timeline: Timeline {
            duration: 0.3
            SceneControlTrack { SceneControlClip { duration: 0.1 } }
            SceneControlTrack { SceneControlClip { duration: 0.1 } }
        }
    }
}
