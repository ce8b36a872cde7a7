import QtQuick
import Crovask.GameScreen

CharacterMapUIBase {
    id: badge

    width: 24
    height: width

    Repeater {
        model: badge.activeStates

        ConditionBadge {
            required property int index
            required property string modelData

            width: badge.width
            condition: modelData
            opacity: index === badge.currentDisplayedStateIndex ? 1 : 0

            Behavior on opacity { NumberAnimation { duration: badge.stateTransitionDuration * 1000 } }
        }
    }
}
