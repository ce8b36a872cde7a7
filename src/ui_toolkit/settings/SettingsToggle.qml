import QtQuick
import Crovask.UiToolkit

// A switch for the preference `prefKey`.
Toggle {
    id: setting

    property alias prefKey: controller.prefKey
    property alias defaultValue: controller.defaultValue
    readonly property alias controller: controller

    SettingsToggleController { id: controller; toggle: setting }
}
