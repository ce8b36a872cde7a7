#include "support/app/test_application.h"
#include "support/screen/screen.h"
#include "support/screen/virtual_pad.h"

namespace Crovask::UI
{
namespace
{
constexpr const char* EveryControl = R"(
Item {
    anchors.fill: parent
    NightBackdrop { anchors.fill: parent }
    OrnateFrame {
        id: frame
        anchors.centerIn: parent; width: 720; height: 840; title: "Every Control"
        Column {
            x: frame.inset; y: frame.contentTop; width: 640; spacing: 10
            Tabs { id: tabs; width: 640; options: ["Game", "Sound", "Display"] }
            Toggle { id: toggle; width: 640; text: "Confirm actions" }
            Slider { id: slider; width: 640; text: "Music"; value: 0.5 }
            Selector { id: selector; width: 640; text: "Weather"; options: ["Fog", "Rain", "Storm"] }
            TextField { id: field; width: 640; placeholder: "Name this game"; characterLimit: 12 }
            Button { id: button; width: 640; text: "Begin the hunt"; primary: true; emblem: "bat"; tooltip: "Night falls." }
            ScrollView {
                id: list; width: 640; height: 150
                Column {
                    spacing: 10
                    Repeater { model: 8; Button { objectName: "row" + index; width: list.availableWidth; text: "Row " + index } }
                }
            }
            Row {
                spacing: 12
                EmblemButton { id: round; emblem: "top-hat"; text: "Rest" }
                EmblemButton { emblem: "wolf-howl"; text: "Move"; checked: true }
                EmblemButton { id: locked; emblem: "ticket"; text: "Ticket"; interactable: false }
                EmblemButton { sign: "close"; diameter: 44 }
                Repeater { model: 5; Medallion { seat: index; width: 52 } }
            }
            Row { spacing: 16; Button { text: "Back" } Button { text: "Locked"; interactable: false } }
        }
    }
})";
}

TEST(Controls, Look)
{
    Tests::Screen screen;
    Tests::AddAppServices(screen.Services());
    screen.Show(EveryControl);
    screen.Click("toggle");
    screen.Press(Qt::Key_Down);
    screen.Hover("button");
    screen.Advance(1);
    screen.Screenshot("controls");
}
}
