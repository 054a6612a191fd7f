// The "How to Play" movie of Quick Keys, staged as Instructions/<ID>.qml (here quickkeys.qml).
// Plugin games have a movie for their instructions too; it fills the game area.
import QtQuick

Rectangle {
    color: "#fbfdff"
    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 16
        Text { text: "Quick Keys"; font { pixelSize: 34; bold: true } }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 20
            text: "A number appears. Press that number key, or click its button.\n\n" +
                  "Ten rounds; every right answer scores 10 points. Higher levels show more " +
                  "buttons and give less time."
        }
    }
}
