// Instructions for Mirror Shapes, with a shape that turns and flips beside its model.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#dcebfa" }
    }

    // An L of four squares, as a little picture.
    component Ell: Item {
        id: ell
        property color fill: "#129297"
        width: 90; height: 90
        Repeater {
            model: [[0, 0], [0, 1], [0, 2], [1, 2]]
            Rectangle {
                x: 15 + modelData[0] * 22; y: 12 + modelData[1] * 22
                width: 22; height: 22; radius: 3
                color: ell.fill; border.color: "#0c686c"
            }
        }
    }

    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 16
        Text {
            text: "Mirror Shapes"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Row {
            id: demo
            spacing: 18
            property bool mirror: false
            Rectangle {
                width: 110; height: 110; radius: 16
                color: "white"; border.color: "#a9cbec"; border.width: 2
                Ell { anchors.centerIn: parent }
            }
            Rectangle {
                width: 110; height: 110; radius: 16
                color: "white"; border.color: "#a9cbec"; border.width: 2
                Ell {
                    anchors.centerIn: parent
                    rotation: 90
                    transform: Scale { origin.x: 45; xScale: demo.mirror ? -1 : 1 }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: demo.mirror ? "Mirror" : "Same"
                color: demo.mirror ? "#6a40d0" : "#23944e"
                font { pixelSize: 28; bold: true; family: "DejaVu Sans" }
            }
            Timer {
                interval: 1600; running: true; repeat: true
                onTriggered: demo.mirror = !demo.mirror
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: ink
            font { pixelSize: 18; family: "DejaVu Sans" }
            lineHeight: 1.1
            text: "Is the right shape the left one turned (Same), or its mirror image turned " +
                  "(Mirror)? Click Same or Mirror, or press S or the left arrow for Same, M " +
                  "or the right arrow for Mirror. Twelve shapes, each with its own time bar.\n\n" +
                  "Higher levels bring bigger shapes turned by any angle, then block figures " +
                  "turned in space, and less time for each answer.\n\n" +
                  "Award: a right answer scores 8 points and up to 4 more for speed, a wrong " +
                  "one takes 3 away, and time left adds a bonus. An award needs 100 points " +
                  "with the time bonus, for example ten right answers out of twelve, given " +
                  "briskly."
        }
    }
}
