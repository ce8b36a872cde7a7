import QtQuick
import Crovask.FrontEnd

// Where online games meet: a WebSocket address such as ws://127.0.0.1:7480.
Column {
    id: row

    spacing: Theme.gapSmall

    ServerAddressController { id: setting }

    Label { width: row.width; key: "settings_server_address" }

    Row {
        spacing: Theme.gap

        TextField {
            id: field
            objectName: "serverAddress"
            width: row.width - reset.width - Theme.gap
            text: setting.address
            characterLimit: 200
            onSubmitted: typed => setting.Commit(typed)
            onSelectedChanged: if (!selected) setting.Commit(text)
        }
        Button { id: reset; key: "settings_server_address_reset"; onClicked: setting.Reset() }
    }

    Label {
        width: row.width
        size: Theme.fontSmall
        color: setting.refused ? Theme.danger : Theme.textMuted
        key: setting.refused ? "settings_server_address_refused" : "settings_server_address_hint"
    }
}
