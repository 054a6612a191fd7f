// Quick Keys, the smallest complete movie game: a number from 1 to level + 1 is shown; the
// player presses that number key or clicks its tile. Ten rounds, 10 points for each right one.
import QtQuick

Rectangle {
    id: game
    color: "#20405a"
    property int level: 1
    property int round: 0       // rounds answered
    property int points: 0
    property int target: 1      // the number to press
    property bool playing: false
    readonly property int rounds: 10

    // Calls the program; every argument goes as text.
    function host(cmd, info1) { return ExternalInterface.call(cmd, String(info1 === undefined ? "" : info1)); }

    function nextRound() { target = 1 + Math.floor(Math.random() * (level + 1)); }

    function answer(number) {
        if (!playing)
            return;
        var right = number === target;
        points += right ? 10 : 0;
        host("playsound", right ? "right" : "wrong");
        round += 1;
        host("progress", Math.round(100 * round / rounds));
        if (round < rounds) {
            nextRound();
        } else {
            playing = false;
            host("gameover", points); // the game ends itself, with its points
        }
    }

    Text {
        id: prompt
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 60 }
        color: "white"; font.pixelSize: 28
    }
    Text {
        anchors { horizontalCenter: parent.horizontalCenter; top: prompt.bottom; topMargin: 20 }
        text: game.playing ? game.target : ""
        color: "gold"; font { pixelSize: 96; bold: true }
    }
    Row {
        anchors.centerIn: parent
        spacing: 12
        visible: game.playing
        Repeater {
            model: game.level + 1
            delegate: Rectangle {
                width: 100; height: 100; radius: 12; color: "#3d7ca8"
                Text { anchors.centerIn: parent; text: index + 1; color: "white"; font.pixelSize: 40 }
                MouseArea { anchors.fill: parent; onClicked: game.answer(index + 1) }
            }
        }
    }

    // The program's messages; every argument arrives as text. A key that types a character
    // comes as "keypress" with its code ("49" for the key 1, "97" for a), a key that types
    // nothing as "keydown" with its name ("Left", "Home", "F1"); this game needs only the first.
    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd, info1, info2) {
        if (cmd === "start") {              // info1: the level, info2: the language code
            level = parseInt(info1, 10) || 1;
            prompt.text = host("getstring", "Prompt");
            round = 0; points = 0; playing = true;
            nextRound();
            host("progress", 0);
        } else if (cmd === "keypress") {   // info1: the character code; "49" is the key 1
            var number = parseInt(info1, 10) - 48;
            if (number >= 1 && number <= level + 1)
                answer(number);
        } else if (cmd === "pause" || cmd === "unpause") {
            game.visible = cmd === "unpause";
        } else if (cmd === "score") {
            return points;                  // a number, not text
        } else if (cmd === "timeup" || cmd === "gameover" || cmd === "unload") {
            playing = false;
        }
        return "";
    })
}
