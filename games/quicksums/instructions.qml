// Instructions for Quick Sums, with a sum that solves itself.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#dcebfa" }
    }

    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 16
        Text {
            text: "Quick Sums"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Rectangle {
            width: 300; height: 80; radius: 20
            color: "white"; border.color: "#a9cbec"; border.width: 2
            Text {
                id: demo
                anchors.centerIn: parent
                property int step: 0
                text: "7 + 5 = " + ["?", "1", "12", "12 ✓"][step]
                color: step === 3 ? "#23944e" : ink
                font { pixelSize: 36; bold: true; family: "DejaVu Sans" }
                Timer {
                    interval: 700; running: true; repeat: true
                    onTriggered: demo.step = (demo.step + 1) % 4
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: ink
            font { pixelSize: 19; family: "DejaVu Sans" }
            lineHeight: 1.15
            text: "Work out each sum in your head. Type the answer with the number keys and " +
                  "press Enter, or click the keypad and OK. Backspace takes back a digit.\n\n" +
                  "Level 1 adds small numbers. Higher levels bring more sums, bigger numbers, " +
                  "taking away, times tables and sums of three numbers.\n\n" +
                  "Award: every right answer scores points, and time left over adds a bonus. " +
                  "Answer about eight sums in ten right with half the time to spare to earn " +
                  "an award."
        }
    }
}
