import QtQuick
import Crovask.UiToolkit

// A switch for the preference `prefKey`.
Toggle {
    id: setting

    property alias prefKey: controller.prefKey

    SettingsToggleController { id: controller; toggle: setting }
}
