// Instructions for Colour Clash, with a word whose ink keeps changing.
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
            text: "Colour Clash"
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Rectangle {
            width: 320; height: 90; radius: 22
            color: "white"; border.color: "#a9cbec"; border.width: 3
            Text {
                id: demo
                anchors.centerIn: parent
                property int step: 0
                text: ["BLUE", "RED", "GREEN"][step]
                color: ["#d73f4a", "#23944e", "#1f5fc4"][step]
                font { pixelSize: 46; bold: true; family: "DejaVu Sans" }
                Timer {
                    interval: 1200; running: true; repeat: true
                    onTriggered: demo.step = (demo.step + 1) % 3
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: ink
            font { pixelSize: 19; family: "DejaVu Sans" }
            lineHeight: 1.15
            text: "Name the colour of the INK, not the word. The word BLUE written in red ink " +
                  "is answered with Red.\n\nPress the button's number (1, 2, 3 ...), the first " +
                  "letter of the colour (R, B, G, Y, P), or click the button.\n\n" +
                  "Higher levels bring more colours and fewer easy cards. From level 3 an " +
                  "orange card says \"Read the WORD\": then answer the word itself. At level 4 " +
                  "the buttons change places, and at level 5 each card gives you three seconds." +
                  "\n\nAward: every right answer scores points, and time left over adds a " +
                  "bonus. About eight in ten right with half the time to spare earns an award."
        }
    }
}
