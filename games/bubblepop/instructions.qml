// Instructions for Bubble Pop, with three bubbles that pop in order.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    gradient: Gradient {
        GradientStop { position: 0; color: "#eaf6ff" }
        GradientStop { position: 1; color: "#c4e9fb" }
    }

    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 16
        Text {
            text: "Bubble Pop"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Row {
            id: demo
            spacing: 20
            property int gone: 0
            Timer {
                interval: 700; running: true; repeat: true
                onTriggered: demo.gone = (demo.gone + 1) % 5
            }
            Repeater {
                model: [1, 2, 3]
                Rectangle {
                    width: 70; height: 70; radius: 35
                    opacity: demo.gone > index ? 0.15 : 1
                    scale: demo.gone > index ? 1.3 : 1
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    Behavior on scale { NumberAnimation { duration: 200 } }
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#bfe3ff" }
                        GradientStop { position: 1; color: "#5cb0ff" }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: modelData; color: ink
                        font { pixelSize: 30; bold: true; family: "DejaVu Sans" }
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
            text: "Pop the drifting bubbles in number order, smallest first. Click a bubble, or " +
                  "type its number (press Enter when another number begins the same way, " +
                  "like 1 and 12). A wrong bubble costs two points. Two waves of bubbles make " +
                  "a game.\n\nHigher levels bring more and faster bubbles, numbers with gaps " +
                  "between them, and at level 4 the order turns round: biggest first.\n\n" +
                  "Award: every bubble popped in order scores points, and time left over adds " +
                  "a bonus. Pop both waves without many slips to earn an award."
        }
    }
}
