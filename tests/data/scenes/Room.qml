import QtQuick
import Crovask.App

// A scene with something of everything that could be left behind.
Scene {
    Repeater { model: 3; Selectable { Emblem { name: "bat" } } }
    ModalScope { Selectable {} }
    StateAnimator { initial: "Idle"; AnimatorState { name: "Idle"; loop: true; duration: 1 } }
    Text { TextLocaliser { key: "never_loaded" } }
}
