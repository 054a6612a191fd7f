// Instructions for Symbol Dash, with a key and a symbol that finds its number.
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
            text: "Symbol Dash"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Row {
            id: demo
            spacing: 8
            property int lit: 0
            Timer {
                interval: 800; running: true; repeat: true
                onTriggered: demo.lit = (demo.lit + 1) % 4
            }
            Repeater {
                model: ["★", "●", "▲", "■"]
                Rectangle {
                    width: 58; height: 84; radius: 14
                    color: demo.lit === index ? "#fff3dd" : "white"
                    border.color: demo.lit === index ? "#ffc05c" : "#a9cbec"; border.width: 2
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
                        text: modelData; color: ink
                        font { pixelSize: 30; family: "DejaVu Sans" }
                    }
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
                        text: index + 1; color: "#1f5fc4"
                        font { pixelSize: 22; bold: true; family: "DejaVu Sans" }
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
            text: "The key at the top pairs each symbol with a number. A symbol shows in the " +
                  "middle: press its number as fast as you can, or click its box in the key.\n\n" +
                  "Level 1 has five symbols. Higher levels have more symbols and more to match; " +
                  "at level 4 the key shuffles every ten symbols, and at level 5 every eight, " +
                  "with symbols that look alike.\n\n" +
                  "Award: every right match scores points, and time left over adds a bonus. " +
                  "Match nearly all symbols briskly to earn an award."
        }
    }
}
