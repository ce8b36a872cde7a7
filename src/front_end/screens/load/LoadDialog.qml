import QtQuick
import Crovask.FrontEnd

LoadDialogBase {
    id: load

    readonly property bool hasSelection: selectedSave >= 0

    anchors.fill: parent
    inputDialog: rename
    yesNoDialog: question
    titleFont: Theme.serif
    onActiveChanged: if (active) list.ScrollToShare(0)

    MenuPage {
        titleKey: "load_title"
        defaultSelected: slots.count > 0 ? slots.itemAt(0) : newGame
        onBack: load.OnBackPressed()

        actions: [
            DeveloperOnlyComponent {
                width: examine.width
                height: examine.height

                SaveButton { id: examine; key: "load_examine"; onClicked: load.OnExaminePressed() }
            },
            SaveButton {
                key: "load_remove"
                onClicked: {
                    load.OnRemovePressed()
                    newGame.Select()
                }
            },
            SaveButton { key: "load_rename"; onClicked: load.OnRenamePressed() },
            SaveButton { id: resume; width: 220; key: "load_resume"; sound: "confirm"; primary: true; onClicked: load.OnResumePressed() },
            Button { id: newGame; width: 220; key: "load_new_game"; primary: true; interactable: !load.hasSelection; onClicked: load.OnPlayPressed() }
        ]

        Label {
            width: parent.width
            key: load.hasSelection ? "load_hint_selected" : slots.count > 0 ? "load_hint" : "load_hint_empty"
            color: Theme.textMuted
            font.italic: true
            horizontalAlignment: Text.AlignHCenter
        }

        ScrollView {
            id: list

            anchors { fill: parent; topMargin: 32; leftMargin: 18 }

            Grid {
                columns: 3
                spacing: 16

                Repeater {
                    id: slots

                    model: load.entries

                    SaveSlotUI {
                        required property var modelData
                        required property int index

                        objectName: `save${index}`
                        entry: modelData
                        chosen: index === load.selectedSave
                        onClicked: load.OnSlotClicked(index)
                    }
                }

                Repeater {
                    model: Math.max(0, 9 - slots.count)

                    Well {
                        width: 452
                        height: 206
                        radius: Theme.radius
                        opacity: 0.5

                        Label {
                            anchors.centerIn: parent
                            visible: !load.reading
                            key: "load_empty_slot"
                            color: Theme.textMuted
                            font.italic: true
                        }
                    }
                }
            }
        }
    }

    InputDialog { id: rename }
    YesNoDialog { id: question }

    component SaveButton: Button { interactable: load.hasSelection }
}
