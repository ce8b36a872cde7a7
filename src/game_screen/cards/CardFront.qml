import QtQuick
import Crovask.GameScreen

// The printed side of a card. As it opens, the picture gives way to the rules text.
Item {
    id: front

    required property Item card
    readonly property var face: card.face
    readonly property var style: card.style
    readonly property real unit: card.unit
    readonly property bool hasText: (face.rules ?? "") !== ""
    readonly property real opened: hasText ? card.opened : 0
    // A small card gives its caption's room to a title of two lines.
    readonly property bool small: width < 110
    readonly property real margin: 15 * unit

    function between(closed: real, open: real): real { return (closed + (open - closed) * opened) * unit }

    Label {
        id: title
        x: (front.small ? 14 : 27) * front.unit
        y: 10 * front.unit
        width: parent.width - 2 * x
        height: front.small ? 106 * front.unit : front.between(64, 42)
        visible: front.width >= 52
        text: front.face.title ?? ""
        color: Theme.paperLight
        size: Math.max(8, (front.small ? 50 : front.opened > 0.5 ? 25 : 31) * front.unit)
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
        wrapMode: Text.WordWrap
        lineHeight: 0.86
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.bold: !front.small
    }

    Rectangle {
        id: picture
        x: front.margin
        y: title.visible ? title.y + title.height : 30 * front.unit
        width: parent.width - 2 * x
        height: front.between(front.small ? 328 : 314, 166) - y
        radius: 5 * front.unit
        border { color: Theme.goldDark; width: 1 }
        gradient: Gradient {
            GradientStop { position: 0; color: front.style.dark ? Qt.darker(front.style.tint, 3.2) : Theme.paper }
            GradientStop {
                position: 1
                color: front.style.dark ? Qt.darker(front.style.tint, 1.15)
                                        : Qt.tint(Theme.paperDark, Qt.alpha(front.style.tint, 0.2))
            }
        }

        VectorImage {
            anchors.centerIn: parent
            width: parent.width
            height: (front.opened > 0.5 ? 112 : 220) * front.unit
            visible: !front.small
            source: "art/rays.svg"
        }

        Item {
            // Drawn at its size in the nearer state and scaled in between, so that opening redraws it only once.
            readonly property real wanted: front.between(front.small ? 204 : 186, 108)

            anchors.centerIn: parent
            width: (front.opened > 0.5 ? 108 : front.small ? 204 : 186) * front.unit
            height: width
            scale: width > 0 ? wanted / width : 1

            VectorImage { anchors.fill: parent; visible: !front.face.figure; source: `art/plate_${front.style.plate}.svg` }

            Emblem {
                anchors { fill: parent; margins: parent.width * 0.19 }
                name: front.face.emblem ?? ""
                color: front.style.dark ? Theme.paperLight : Qt.darker(front.style.tint, 1.9)
            }

            Loader {
                anchors.fill: parent
                active: front.face.figure !== undefined
                sourceComponent: CharacterFigure {
                    figure: front.face.figure ?? ""
                    seat: Theme.seatEmblems.indexOf(figure)
                    isHunter: front.face.style === "hunter"
                    damage: front.face.damage ?? 0
                    bitten: front.face.bitten ?? false
                }
            }
        }

        Grid {
            x: 4 * front.unit
            y: x
            rows: front.small || front.opened > 0.5 ? 3 : 4
            flow: Grid.TopToBottom
            spacing: 2 * front.unit

            Repeater {
                model: front.face.icons ?? []

                Pip { required property string modelData; emblem: modelData; color: Theme.bloodDark }
            }
        }

        Figure { x: 4 * front.unit; y: x; value: front.face.bites; color: Theme.panel; counts: "fangs" }

        Column {
            anchors { right: parent.right; top: parent.top; margins: 4 * front.unit }
            spacing: 2 * front.unit

            Figure { value: front.face.white; color: Theme.paperLight; ink: Theme.ink }
            Figure { value: front.face.yellow; color: Theme.highlight; ink: Theme.ink }
            Figure { value: front.face.health; color: Theme.blood; counts: "hearts" }
        }
    }

    Rectangle {
        x: front.margin
        y: picture.y + picture.height + 3 * front.unit
        width: picture.width
        height: 322 * front.unit - y
        visible: front.opened > 0
        opacity: front.opened
        radius: picture.radius
        color: Theme.paperLight
        border { color: Theme.goldDark; width: 1 }

        Label {
            // The flavour goes last and smaller, so that the rules keep the larger share of the room.
            readonly property string flavour: front.face.flavour ?? ""

            anchors { fill: parent; margins: 5 * front.unit; leftMargin: 8 * front.unit; rightMargin: 8 * front.unit }
            visible: front.opened === 1
            // Fitting it is the costliest thing about a card, so that waits until it can be read.
            text: front.opened < 1 ? "" : front.face.rules
                  + (front.face.mature ? `<br><font color="${Theme.blood}"><b>${front.face.matureHeading}</b></font> ${front.face.mature}` : "")
                  + (flavour ? `<br><small><font color="${Theme.inkFaded}"><i>${flavour}</i></font></small>` : "")
            textFormat: Text.StyledText
            color: Theme.ink
            size: Math.max(6, 19 * front.unit)
            fontSizeMode: Text.Fit
            minimumPixelSize: 5
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Label {
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top; verticalCenterOffset: front.between(329, 333) }
        visible: !front.small
        text: front.face.caption ?? ""
        color: Theme.goldBright
        size: Math.max(6, (front.opened > 0.5 ? 13 : 19) * front.unit)
        font { capitalization: Font.AllUppercase; letterSpacing: 2 * front.unit }
    }

    // A combat icon, or the disc of a number.
    component Pip: Item {
        id: pip

        property alias emblem: mark.name
        property alias color: disc.color

        width: (front.opened > 0.5 ? 34 : front.small ? 62 : 48) * front.unit
        height: width

        Emblem { anchors { fill: parent; margins: -pip.width * 0.05 } name: "plain-circle"; color: Theme.gold }
        Emblem { id: disc; anchors.fill: parent; name: "plain-circle" }
        Emblem { id: mark; anchors { fill: parent; margins: pip.width * 0.18 } color: Theme.paperLight }
    }

    // A number, if the card has it, with the emblem of what it `counts` below it.
    component Figure: Pip {
        id: figure

        property var value
        property color ink: Theme.paperLight
        property string counts

        visible: value !== undefined

        Label { anchors.centerIn: parent; text: figure.value ?? ""; color: figure.ink; size: Math.max(6, figure.width * 0.66); font.bold: true }

        Emblem {
            anchors { top: parent.bottom; topMargin: 4 * front.unit; horizontalCenter: parent.horizontalCenter }
            width: figure.width * 0.7
            height: width
            name: figure.visible && front.opened > 0.5 ? figure.counts : ""
            color: front.style.dark ? Theme.paperLight : figure.color
        }
    }
}
