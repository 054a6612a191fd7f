// Instructions for Path Finder, with a ball that slides to the goal in two moves.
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
            text: "Path Finder"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Rectangle {
            id: demo
            width: 4 * 46 + 12; height: 3 * 46 + 12; radius: 14
            color: "#d9e9fa"; border.color: "#a9cbec"; border.width: 2
            property int step: 0
            Timer {
                interval: 800; running: true; repeat: true
                onTriggered: demo.step = (demo.step + 1) % 3
            }
            // A stone at the top right, the goal below it.
            Rectangle { x: 6 + 3 * 46 + 2; y: 8; width: 42; height: 42; radius: 8; color: "#8c9bb0" }
            Rectangle {
                x: 6 + 3 * 46 + 8; y: 6 + 2 * 46 + 8; width: 30; height: 30; radius: 15
                color: "#ffd86b"; border.color: "#ef9f1c"; border.width: 2
            }
            Rectangle {
                width: 32; height: 32; radius: 16
                color: "#3a3cb8"; border.color: "white"; border.width: 3
                x: 6 + [0, 2, 3][demo.step] * 46 + 7
                y: 6 + [0, 0, 2][demo.step] * 46 + 7
                Behavior on x { NumberAnimation { duration: 250 } }
                Behavior on y { NumberAnimation { duration: 250 } }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: ink
            font { pixelSize: 19; family: "DejaVu Sans" }
            lineHeight: 1.15
            text: "The ball slides on ice until a stone or the edge stops it; the golden goal " +
                  "catches it as it passes. Bring the ball to the goal in as few moves as you " +
                  "can: the board tells how few are enough.\n\nMove with the arrow keys (or W A " +
                  "S D), the arrow buttons, or a click on the board beside the ball. R or ↺ " +
                  "starts the board again.\n\nHigher levels bring bigger boards, more of them " +
                  "and longer paths.\n\nAward: a board solved in the fewest moves scores 30 " +
                  "points, each extra move 5 less. Solve every board in the fewest moves with " +
                  "half the time to spare to earn an award."
        }
    }
}
