import QtQuick
import Crovask.FrontEnd

Scene {
    ScenePlaylist { playlistName: "menu" }
    NightBackdrop { anchors.fill: parent; moonlight: 0 }

    CreditsDialogBase {
        id: credits

        anchors.fill: parent

        MenuPage {
            titleKey: "credits_title"
            backKey: "credits_leave"
            onBack: {
                credits.enabled = false
                credits.Quit()
            }

            OrnateFrame {
                anchors.fill: parent

                Column {
                    anchors.centerIn: parent
                    spacing: Theme.gapHuge - Theme.gapSmall

                    Label {
                        width: parent.width
                        key: "credits_thanks"
                        size: Theme.fontLarge
                        font.italic: true
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Grid {
                        columns: 2
                        columnSpacing: 56
                        rowSpacing: Theme.gapHuge

                        Credit { name: "game-icons.net"; topic: "emblems"; emblem: "evil-bat" }
                        Credit { name: "Natural Earth"; topic: "coastlines"; emblem: "compass" }
                        Credit { name: "Linux Libertine"; topic: "type"; emblem: "quill-ink" }
                        Credit { name: "Qt"; topic: "qt"; emblem: "gears" }
                        Credit { name: "SDL"; topic: "sdl"; emblem: "gamepad" }
                        Credit { name: "OpenSSL"; topic: "openssl"; emblem: "padlock" }
                        Credit { name: "{fmt}"; topic: "fmt"; emblem: "scroll-unfurled" }
                        Credit { name: "JSON for Modern C++"; topic: "json"; emblem: "open-book" }
                    }
                }
            }
        }
    }

    component Credit: Row {
        id: credit

        property alias name: heading.text
        property alias emblem: seal.emblem
        property string topic

        spacing: Theme.gap

        Medallion { id: seal; width: 68; tint: Theme.raised }

        Column {
            width: 560

            Label { id: heading; size: Theme.fontLarge; color: Theme.gold }
            Label { width: parent.width; key: `credits_${credit.topic}`; size: Theme.fontSmall + 2 }
            Label { width: parent.width; key: `credits_${credit.topic}_licence`; size: Theme.fontSmall; color: Theme.textMuted }
        }
    }
}
