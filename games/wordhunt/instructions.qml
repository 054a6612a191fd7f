// Instructions for Word Hunt, with a real word that lights up among made-up ones.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#e4effb" }
    }

    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 16
        Text {
            text: "Word Hunt"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Row {
            id: demo
            spacing: 12
            property int lit: -1
            Timer {
                interval: 900; running: true; repeat: true
                onTriggered: demo.lit = demo.lit === 1 ? -1 : 1
            }
            Repeater {
                model: ["blorn", "garden", "trisp"]
                Rectangle {
                    width: 130; height: 70; radius: 18
                    color: index === 1 && demo.lit === 1 ? "#23944e" : "#5cb0ff"
                    Behavior on color { ColorAnimation { duration: 300 } }
                    Text {
                        anchors.centerIn: parent
                        text: modelData
                        color: "white"
                        font { pixelSize: 24; bold: true; family: "DejaVu Sans" }
                    }
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: ink
            font { pixelSize: 19; family: "DejaVu Sans" }
            lineHeight: 1.15
            text: "Levels 1 and 2: find the one real word among made-up words. From level 3 " +
                  "every word is real: spot the one that does not belong with the others " +
                  "(a fork among fruit). Higher levels show more words, groups that are close " +
                  "(fruit and vegetables) and made-up words that look almost real.\n\n" +
                  "Press the number of the word (1, 2, 3 ...) or click it.\n\n" +
                  "Award: every right pick scores points, and time left over adds a bonus. " +
                  "Get about eight rounds in ten right with half the time to spare to earn " +
                  "an award."
        }
    }
}
