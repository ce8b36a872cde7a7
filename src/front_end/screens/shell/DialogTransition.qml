import QtQuick
import Crovask.FrontEnd

// One screen of the menu fades away, and the next comes up in its place.
Timeline {
    id: transition

    required property MenuDialog from
    required property MenuDialog to

    duration: 0.34

    Track { target: transition.from; property: "opacity"; to: 0; end: 0.14 }
    Cue {
        at: 0.14
        onReached: {
            transition.from.active = false
            transition.to.active = true
        }
    }
    Track { target: transition.to; property: "opacity"; keys: [[0, 0], [0.14, 0], [0.34, 1]] }
}
