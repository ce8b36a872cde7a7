import QtQuick
import Crovask.GameScreen

Medallion {
    emblem: "chat-bubble"
    tint: Theme.bloodBright
}
