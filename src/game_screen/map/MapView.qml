import QtQuick
import Crovask.GameScreen

MapViewBase {
    id: map

    // What the HUD covers. The camera keeps its subject out from under it.
    property real topInset: 124
    property real bottomInset: 185
    property real leftInset: 110
    property real rightInset: 215
    property alias buttons: buttons

    // Board units to a unit of the lettering and the pieces, which shrink less than the board does as it recedes.
    readonly property real largestSymbolScale: 2.4
    readonly property real symbolScale: SymbolScaleAt(lens.zoom, largestSymbolScale)

    locationSelecting: selecting
    selectableLayer: selectables
    pieceLayer: pieces
    regionPrefab: MapRegion {
        symbolScale: map.symbolScale
        largestSymbolScale: map.largestSymbolScale
        titleLayer: regionTitles
    }
    linePrefab: MapLine {}
    placePrefab: MapPlace {}
    piecePrefab: MapPiece { scale: map.symbolScale }
    inks: ({
        ink: Theme.ink, paper: Theme.paper, paperLight: Theme.paperLight, sea: Theme.sea, seaDeep: Theme.seaDeep,
        road: Qt.lighter(Theme.leather, 1.15), railYellow: Theme.highlight, blood: Theme.blood,
        regionTints: Theme.regionTints, typeface: Theme.serif
    })

    // The table.
    Rectangle { anchors.fill: parent; color: Theme.panel }

    PanZoomCamera {
        id: lens
        anchors.fill: parent
        clip: false
        board: paper
        minimumZoom: cameraController.farZoom * 0.85
        maximumZoom: 1.4
        overscroll: 260
        glideRate: 0.11

        Item {
            id: paper
            width: map.sheetArea.width
            height: map.sheetArea.height

            // From here down everything is in board units.
            Item {
                id: board
                x: -map.sheetArea.x
                y: -map.sheetArea.y

                BoardSheet {
                    whole: wholeSheet
                    detail: sheetDetail

                    MapPicture { id: wholeSheet; solid: true; resolution: 0.6 }
                    MapPicture { id: sheetDetail; solid: true }
                }

                MapLight { x: map.sheetArea.x; y: map.sheetArea.y; width: paper.width; height: paper.height }

                Item { id: selectables }

                MapNodeUIController {
                    largestSymbolScale: map.largestSymbolScale
                    cityLabel: MapCityLabel { scale: map.symbolScale }
                    seaLabel: MapSeaLabel { scale: map.symbolScale }
                }

                MapTokens {
                    tokenPrefab: MapToken { scale: map.symbolScale }
                    placedSoundGroup: "token"
                }

                MorvaneLocationMarkerController {
                    SuspicionMarker { seat: 0; scale: map.symbolScale }
                    SuspicionMarker { seat: 1; scale: map.symbolScale }
                    SuspicionMarker { seat: 2; scale: map.symbolScale }
                    SuspicionMarker { seat: 3; scale: map.symbolScale }
                }

                Item { id: regionTitles }
                Item { id: pieces }

                MapHighlightablesController {
                    id: highlights

                    MapToken {
                        objectName: "ghostToken"
                        x: highlights.ghostPosition.x
                        y: highlights.ghostPosition.y
                        kind: highlights.ghostToken
                        visible: kind !== 0 && highlights.ghostPlaced
                        scale: map.symbolScale
                        opacity: 0.8
                    }
                }

                MapCameraTarget { id: cameraTarget }

                CharacterAudioController {
                    moveByRoadSoundGroup: "move_road"
                    moveByRailSoundGroup: "move_rail"
                    moveBySeaSoundGroup: "move_sea"
                }
            }

            MouseArea { objectName: "inputBlocker"; anchors.fill: parent; visible: mapNavigation.inputBlocked; hoverEnabled: true }
        }
    }

    MapUINavigationController { id: mapNavigation }
    MapFocusView { navigation: mapNavigation; active: mapNavigation.activeState; onCancelPressed: map.PressCancel() }

    LocationSelecting {
        id: selecting
        mapUINavigation: mapNavigation
        highlightController: highlights
        locationHighlightedSoundGroup: "map_highlight"
        locationSelectedSoundGroup: "map_select"
        regionHighlightedSoundGroup: "map_highlight"
        regionSelectedSoundGroup: "map_select"
        connectionHighlightedSoundGroup: "map_highlight"
        connectionSelectedSoundGroup: "map_select"
    }

    MapVirtualCameraController {
        id: cameraController
        camera: lens
        target: cameraTarget
        navigation: mapNavigation
        nearZoom: 0.7
        promptHeight: 66
        clearArea: Qt.rect(map.leftInset, map.topInset, map.width - map.leftInset - map.rightInset,
                           map.height - map.topInset - map.bottomInset)
    }

    AmbientAudioController {
        dayAmbientSoundGroup: "ambient_day"
        nightAmbientSoundGroup: "ambient_night"
        cityAmbientSoundGroup: "ambient_city"
        portAmbientSoundGroup: "ambient_port"
        seaAmbientSoundGroup: "ambient_sea"
        castleMorvaneAmbientSoundGroup: "ambient_castle"
    }

    MorvaneLocationMarkerButtonController { id: markerButtonController }

    Column {
        id: buttons
        x: map.leftInset + Theme.gapTiny
        y: map.topInset + Theme.gapSmall
        spacing: Theme.gapSmall

        CameraControlWidget {}

        MapButton {
            objectName: "legendButton"
            emblem: "scroll-unfurled"
            checked: legend.visible
            captionKey: "map_legend"
            hintKey: "map_legend_hint"
            onClicked: legend.visible = !legend.visible
        }

        MapButton {
            objectName: "markerButton"
            visible: markerButtonController.morvaneMarkerPlacementEnabled
            emblem: "evil-bat"
            captionKey: "map_marker"
            hintKey: "map_marker_hint"
            onClicked: map.PressMarkerButton()
        }
    }

    // The key to the map's lines and signs, at the size of the HUD, however far the map is drawn back. It folds away.
    Panel {
        id: legend

        objectName: "mapLegend"
        visible: false
        anchors { left: buttons.left; top: buttons.bottom; topMargin: Theme.gap }
        width: entries.width + 2 * Theme.gap
        height: entries.height + 2 * Theme.gap
        paper: true

        Column {
            id: entries

            anchors.centerIn: parent
            spacing: Theme.gapTiny

            Repeater {
                model: 7

                Row {
                    required property int index

                    spacing: Theme.gapSmall

                    MapLegendSign {
                        id: sign
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        height: 28
                        entry: index
                        inks: map.inks
                    }

                    Label {
                        objectName: "caption" + index
                        anchors.verticalCenter: parent.verticalCenter
                        key: sign.captionKey
                        size: Theme.fontSmall
                        color: Theme.ink
                    }
                }
            }
        }
    }

    Button {
        objectName: "backToRegions"
        anchors { left: buttons.right; top: buttons.top; leftMargin: Theme.gapLarge }
        height: 44
        size: Theme.fontSmall
        visible: selecting.canReturnToRegions
        key: "map_back_to_regions"
        emblem: "return-arrow"
        onClicked: selecting.OnCancelPressed()
    }

    AIChatDialog { anchors { horizontalCenter: parent.horizontalCenter; top: buttons.top; topMargin: Theme.gapSmall } }
}
