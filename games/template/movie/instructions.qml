// The "How to Play" movie of Quick Keys, staged as Instructions/<ID>.qml (here Template.qml).
// It fills the game area; the player's language code is in the property "language".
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
            text: "A number appears. Press that number key, or click its tile.\n\n" +
                  "Ten rounds; every right answer scores 10 points. Higher levels show more " +
                  "tiles and give less time."
        }
    }
}
