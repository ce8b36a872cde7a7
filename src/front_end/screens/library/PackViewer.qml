import QtQuick
import Crovask.FrontEnd

MyCollectionPackViewer {
    id: viewer

    packInfoList: packs

    readonly property list<PackInfo> packs: [
        Pack { name: "hunters"; displayCards: ["Stake", "Crucifix", "Pistol", "Hired Scouts", "Hypnosis"] },
        Pack { name: "morvane"; displayCards: ["New Vampire", "Wolves", "Fangs", "Roadblock", "Summon Storms"] },
        Pack { name: "tickets"; displayCards: ["Local Train", "Stopping Train", "Mail Train", "Express", "Grand Express"] },
        Pack { name: "powers"; displayCards: ["Hide", "Wolf Form", "Misdirect", "Dark Call", "Feed"] }
    ]

    KeyedTabs {
        width: parent.width
        keys: Array.from(viewer.packs, pack => pack.packNameKey)
        onEdited: index => viewer.SelectPackInfo(index)
    }

    Column {
        y: 96
        width: parent.width
        spacing: Theme.gap

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gapLarge
            bottomPadding: Theme.gap

            Repeater {
                model: viewer.cards.length

                CardView {
                    required property int index

                    width: 262
                    card: viewer.cards[index]
                    visualState: CardTemplate.Open
                }
            }
        }

        Heading { width: parent.width; key: viewer.selectedPack?.packNameKey ?? "" }

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 980
            key: viewer.selectedPack?.packDescriptionKey ?? ""
            size: Theme.fontLarge
            horizontalAlignment: Text.AlignHCenter
        }
    }

    component Pack: PackInfo {
        property string name

        packNameKey: `pack_${name}`
        packDescriptionKey: `pack_${name}_description`
    }
}
