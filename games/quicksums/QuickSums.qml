// Quick Sums: mental arithmetic. A sum shows; the player types the answer with the number keys
// (or clicks the keypad) and confirms with Enter. Levels bring more sums, bigger numbers,
// subtraction, times tables and three-number sums.
import QtQuick

Rectangle {
    id: root

    readonly property color ink: "#1e2d5a"
    // The player's language code, given by "start".
    property string language: ""
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Quick Sums",
            "level": "Level %1",
            "points": "%1 pts",
            "paused": "Paused"
        },
        "FR": {
            "title": "Calcul rapide",
            "level": "Niveau %1",
            "points": "%1 pts",
            "paused": "Pause"
        },
        "DE": {
            "title": "Schnellrechnen",
            "level": "Stufe %1",
            "points": "%1 Pkt.",
            "paused": "Pause"
        },
        "ES": {
            "title": "Cálculo rápido",
            "level": "Nivel %1",
            "points": "%1 ptos",
            "paused": "Pausa"
        }
    })
    function tr(key) {
        var code = language;
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    readonly property color cardBorder: "#a9cbec"
    readonly property color rightInk: "#23944e"
    readonly property color wrongInk: "#d73f4a"
    // Sums per level and the points each right answer earns.
    // Level 1 has many easy sums, each worth less, so that a play fills most of its time.
    readonly property var sumsPerLevel: [24, 12, 12, 14, 14]
    readonly property var pointsPerLevel: [5, 8, 9, 8, 9]

    property int level: 1
    property int points: 0
    property int asked: 0
    property int total: 10
    property bool running: false
    property bool paused: false
    property bool waiting: false // between an answer and the next sum
    property bool solver: false
    property string question: ""
    property int answer: 0
    property string typed: ""

    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#dcebfa" }
    }

    function host(cmd, a, b) {
        return ExternalInterface.call(cmd, a === undefined ? "" : String(a),
                                      b === undefined ? "" : String(b));
    }
    function hint(text) {
        if (solver)
            console.info("solver QuickSums: " + text);
    }
    function rnd(low, high) {
        return low + Math.floor(Math.random() * (high - low + 1));
    }

    // One sum for the level: its text and its answer (always a whole number from 0).
    function makeSum() {
        var a, b, c;
        switch (level) {
        case 1:
            a = rnd(1, 9); b = rnd(1, 9);
            return [a + " + " + b, a + b];
        case 2:
            a = rnd(10, 30); b = rnd(2, 9);
            return Math.random() < 0.5 ? [a + " + " + b, a + b] : [a + " − " + b, a - b];
        case 3:
            a = rnd(21, 89); b = rnd(11, Math.min(a - 1, 59));
            return Math.random() < 0.5 ? [a + " + " + b, a + b] : [a + " − " + b, a - b];
        case 4:
            if (Math.random() < 0.5) {
                a = rnd(3, 9); b = rnd(3, 12);
                return [a + " × " + b, a * b];
            }
            a = rnd(40, 99); b = rnd(12, 39);
            return [a + " − " + b, a - b];
        default:
            switch (rnd(0, 2)) {
            case 0:
                a = rnd(3, 9); b = rnd(3, 9); c = rnd(2, 20);
                return [a + " × " + b + " + " + c, a * b + c];
            case 1:
                b = rnd(3, 9); c = rnd(3, 12);
                return [(b * c) + " ÷ " + b, c];
            default:
                a = rnd(20, 60); b = rnd(10, 40); c = rnd(5, 30);
                return [a + " + " + b + " − " + c, a + b - c];
            }
        }
    }

    function begin(startLevel) {
        level = Math.max(1, Math.min(5, startLevel));
        total = sumsPerLevel[level - 1];
        points = 0;
        asked = 0;
        solver = host("getsetting", "test", "solver") === "1";
        running = true;
        host("progress", 0);
        next();
    }

    function next() {
        if (asked >= total) {
            running = false;
            host("playsound", "done");
            host("gameover", points);
            return;
        }
        var sum = makeSum();
        question = sum[0];
        answer = sum[1];
        typed = "";
        waiting = false;
        card.scale = 0.92;
        cardIn.restart();
        hint("type " + answer);
    }

    function type(digit) {
        if (!running || paused || waiting || typed.length >= 4)
            return;
        typed += digit;
        host("playsound", "tick");
    }
    function erase() {
        if (running && !paused && !waiting)
            typed = typed.slice(0, -1);
    }
    function confirm() {
        if (!running || paused || waiting || typed === "")
            return;
        var good = Number(typed) === answer;
        if (good) {
            points += pointsPerLevel[level - 1];
            gain.restart();
        }
        host("playsound", good ? "right" : "wrong");
        answerBox.border.color = good ? rightInk : wrongInk;
        if (!good)
            typed = String(answer);
        waiting = true;
        asked++;
        host("progress", Math.round(100 * asked / total));
        pauseAfter.interval = good ? 450 : 1200;
        pauseAfter.restart();
    }

    // A "keypress": the character code of the key (digits, Backspace 8, Enter 13, Space 32).
    function key(code) {
        if (code >= 48 && code <= 57)
            type(String(code - 48));
        else if (code === 8)
            erase();
        else if (code === 13 || code === 32)
            confirm();
    }

    Timer {
        id: pauseAfter
        onTriggered: {
            answerBox.border.color = cardBorder;
            root.next();
        }
    }

    // Header: name, level, points and a dot per sum.
    // The header (the name, then the level) gets smaller letters when a language's words
    // would reach the points beside it.
    TextMetrics {
        id: titleMetrics
        text: title.text
        font { pixelSize: 30; bold: true; family: "DejaVu Sans" }
    }
    TextMetrics {
        id: levelMetrics
        text: levelText.text
        font { pixelSize: 18; family: "DejaVu Sans" }
    }
    readonly property real headerScale: Math.max(0.5, Math.min(1, (width - 28 - 14 - 130 - 24 - 16) /
        (titleMetrics.advanceWidth + levelMetrics.advanceWidth)))
    Text {
        id: title
        x: 28; y: 18
        height: 35
        verticalAlignment: Text.AlignVCenter
        text: tr("title")
        color: ink
        font { pixelSize: Math.round(30 * headerScale); bold: true; family: "DejaVu Sans" }
    }
    Text {
        id: levelText
        anchors { left: title.right; leftMargin: 14; baseline: title.baseline }
        text: tr("level").arg(level)
        color: "#5d6c84"
        font { pixelSize: Math.round(18 * headerScale); family: "DejaVu Sans" }
    }
    Rectangle {
        anchors { right: parent.right; rightMargin: 24; verticalCenter: title.verticalCenter }
        width: 130; height: 44; radius: 22
        color: "#ffffff"; border.color: cardBorder; border.width: 2
        Text {
            anchors.centerIn: parent
            text: tr("points").arg(points)
            color: ink
            font { pixelSize: 22; bold: true; family: "DejaVu Sans" }
        }
        Text {
            id: plus
            anchors.horizontalCenter: parent.horizontalCenter
            y: -4; opacity: 0
            text: "+" + pointsPerLevel[level - 1]
            color: rightInk
            font { pixelSize: 20; bold: true; family: "DejaVu Sans" }
        }
        ParallelAnimation {
            id: gain
            NumberAnimation { target: plus; property: "opacity"; from: 1; to: 0; duration: 700 }
            NumberAnimation { target: plus; property: "y"; from: -4; to: -30; duration: 700 }
        }
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 14 }
        spacing: total > 16 ? 6 : 8
        Repeater {
            model: total
            Rectangle {
                width: 14; height: 14; radius: 7
                color: index < asked ? "#5cb0ff" : (index === asked ? "#ffd86b" : "#d9e9fa")
                Behavior on color { ColorAnimation { duration: 250 } }
            }
        }
    }

    // The sum and the answer typed so far.
    Rectangle {
        id: card
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 48 }
        width: Math.min(parent.width - 48, 560); height: 120; radius: 24
        color: "#ffffff"; border.color: cardBorder; border.width: 2
        NumberAnimation on scale { id: cardIn; to: 1; duration: 220; easing.type: Easing.OutBack }
        Row {
            anchors.centerIn: parent
            spacing: 18
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: question + " ="
                color: ink
                font { pixelSize: question.length > 9 ? 40 : 52; bold: true; family: "DejaVu Sans" }
            }
            Rectangle {
                id: answerBox
                anchors.verticalCenter: parent.verticalCenter
                width: 130; height: 78; radius: 16
                color: "#f3f8fe"; border.color: cardBorder; border.width: 3
                Behavior on border.color { ColorAnimation { duration: 150 } }
                Text {
                    anchors.centerIn: parent
                    text: typed === "" ? "?" : typed
                    color: typed === "" ? "#a6b4c8" : ink
                    font { pixelSize: 48; bold: true; family: "DejaVu Sans" }
                }
            }
        }
    }

    // The keypad: digits, erase and confirm.
    Grid {
        anchors { horizontalCenter: parent.horizontalCenter; top: card.bottom; topMargin: 22 }
        columns: 3
        spacing: 12
        Repeater {
            model: ["7", "8", "9", "4", "5", "6", "1", "2", "3", "⌫", "0", "OK"]
            Rectangle {
                id: keyButton
                width: 92; height: 56; radius: 28
                readonly property bool special: modelData === "⌫" || modelData === "OK"
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: modelData === "OK" ? "#74dd8c" : (keyButton.special ? "#a6b4c8" : "#5cb0ff")
                    }
                    GradientStop {
                        position: 1
                        color: modelData === "OK" ? "#23944e" : (keyButton.special ? "#5d6c84" : "#1f5fc4")
                    }
                }
                scale: press.pressed ? 0.94 : (press.containsMouse ? 1.04 : 1)
                Behavior on scale { NumberAnimation { duration: 90 } }
                Text {
                    anchors.centerIn: parent
                    text: modelData
                    color: "white"
                    font { pixelSize: 26; bold: true; family: "DejaVu Sans" }
                }
                MouseArea {
                    id: press
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        if (modelData === "OK")
                            root.confirm();
                        else if (modelData === "⌫")
                            root.erase();
                        else
                            root.type(modelData);
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: paused
        color: "#c0fbfdff"
        Text {
            anchors.centerIn: parent
            text: tr("paused")
            color: ink
            font { pixelSize: 40; bold: true; family: "DejaVu Sans" }
        }
    }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd, info1, info2) {
        if (cmd === "start") {
            language = String(info2 || "");
            begin(Number(info1) || 1);
        }
        else if (cmd === "keypress")
            key(Number(info1));
        else if (cmd === "pause")
            paused = true;
        else if (cmd === "unpause")
            paused = false;
        else if (cmd === "score")
            return points;
        else if (cmd === "timeup" || cmd === "gameover" || cmd === "unload")
            running = false;
        return "";
    })
}
