// Instructions for Memory Grid, with a small grid that plays a sequence and repeats it.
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
            text: "Memory Grid"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Rectangle {
            id: demo
            width: 150; height: 150; radius: 16
            color: "#d9e9fa"; border.color: "#a9cbec"; border.width: 2
            // Shows cells 1, 5 and 9 in turn (lit gold), then repeats them (green).
            readonly property var sequence: [0, 4, 8, -1, 0, 4, 8, -1, -1]
            property int step: 0
            Grid {
                anchors.centerIn: parent
                columns: 3; spacing: 7
                Repeater {
                    model: 9
                    Rectangle {
                        width: 38; height: 38; radius: 8
                        border.color: "#a9cbec"
                        color: demo.sequence[demo.step] === index
                               ? (demo.step < 4 ? "#ffd86b" : "#74dd8c") : "white"
                    }
                }
            }
            Timer {
                interval: 650; running: true; repeat: true
                onTriggered: demo.step = (demo.step + 1) % demo.sequence.length
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: ink
            font { pixelSize: 18; family: "DejaVu Sans" }
            lineHeight: 1.1
            text: "Cells of the grid light up one after another. Watch, then repeat them in " +
                  "the same order: click the cells, press 1 to 9 on the small grid, or move " +
                  "with the arrow keys and press Space.\n\n" +
                  "Eight rounds. A sequence repeated in full makes the next one a step " +
                  "longer, a mistake a step shorter. Higher levels bring bigger grids and " +
                  "longer, quicker sequences; at the top level you repeat them backwards.\n\n" +
                  "Award: a full sequence scores 4 points and 2 for each cell, and time left " +
                  "adds a bonus. An award needs 100 points with the time bonus, for example " +
                  "75 points with a third of the time to spare."
        }
    }
}
