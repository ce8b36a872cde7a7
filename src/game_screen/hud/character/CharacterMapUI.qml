import QtQuick
import Crovask.GameScreen

CharacterMapUIBase {
    id: badge

    property int currentDisplayedStateIndex
    readonly property int displayMilliseconds: 1500
    readonly property int fadeMilliseconds: 1000

    width: 24
    height: width
    onActiveStatesChanged: currentDisplayedStateIndex = 0

    Timer {
        interval: badge.displayMilliseconds + badge.fadeMilliseconds
        running: badge.visible && badge.activeStates.length > 1
        repeat: true
        onTriggered: badge.currentDisplayedStateIndex = (badge.currentDisplayedStateIndex + 1) % badge.activeStates.length
    }

    Repeater {
        model: badge.activeStates

        ConditionBadge {
            required property int index
            required property string modelData

            width: badge.width
            condition: modelData
            opacity: index === badge.currentDisplayedStateIndex ? 1 : 0

            Behavior on opacity { NumberAnimation { duration: badge.fadeMilliseconds } }
        }
    }
}
