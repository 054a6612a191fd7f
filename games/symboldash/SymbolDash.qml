// Symbol Dash: processing speed. A key pairs symbols with digits; a symbol shows and the player
// presses its digit (or clicks its box in the key) as fast as they can. Levels bring more
// symbols, more of them to match, a key that shuffles now and then, and symbols that look alike.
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
            "title": "Symbol Dash",
            "level": "Level %1",
            "points": "%1 pts",
            "paused": "Paused",
            "levelCount": "Level %1   %2 / %3",
            "press": "Press the number of this symbol"
        },
        "FR": {
            "title": "Symboles éclair",
            "level": "Niveau %1",
            "points": "%1 pts",
            "paused": "Pause",
            "levelCount": "Niveau %1   %2 / %3",
            "press": "Tapez le nombre de ce symbole"
        },
        "DE": {
            "title": "Symboljagd",
            "level": "Stufe %1",
            "points": "%1 Pkt.",
            "paused": "Pause",
            "levelCount": "Stufe %1   %2 / %3",
            "press": "Drücken Sie die Zahl dieses Symbols"
        },
        "ES": {
            "title": "Símbolos rápidos",
            "level": "Nivel %1",
            "points": "%1 ptos",
            "paused": "Pausa",
            "levelCount": "Nivel %1   %2 / %3",
            "press": "Pulsa el número de este símbolo"
        }
    })
    function tr(key) {
        var code = language;
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    readonly property color cardBorder: "#a9cbec"
    readonly property var plainSymbols: ["★", "●", "▲", "■", "♥", "♣", "✚", "☾", "◆"]
    readonly property var alikeSymbols: ["◐", "◑", "◒", "◓", "▲", "▼", "◀", "▶", "◆"]
    readonly property var pairsPerLevel: [5, 7, 9, 9, 9]
    // Level 1 has many symbols, each worth less, so that a play fills most of its time.
    readonly property var itemsPerLevel: [40, 24, 28, 30, 32]
    readonly property var pointsPerLevel: [3, 4, 4, 4, 4]
    readonly property var shuffleEvery: [0, 0, 0, 10, 8]
    readonly property var keyColours: ["#5cb0ff", "#5ee0d2", "#b88fff", "#74dd8c", "#ffc05c",
        "#ff9488", "#7d8cff", "#5cb0ff", "#5ee0d2"]

    property int level: 1
    property int points: 0
    property int done: 0
    property int total: 20
    property bool running: false
    property bool paused: false
    property bool solver: false
    property var keySymbols: [] // the symbol of digit i + 1
    property int current: 0 // index into keySymbols of the symbol shown
    property int flash: 0 // 1 right, -1 wrong

    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#e4effb" }
    }

    function host(cmd, a, b) {
        return ExternalInterface.call(cmd, a === undefined ? "" : String(a),
                                      b === undefined ? "" : String(b));
    }
    function hint(text) {
        if (solver)
            console.info("solver SymbolDash: " + text);
    }
    function rnd(n) {
        return Math.floor(Math.random() * n);
    }

    function shuffleKey() {
        var pool = (level === 5 ? alikeSymbols : plainSymbols).slice();
        var out = [];
        for (var i = 0; i < pairsPerLevel[level - 1]; ++i)
            out.push(pool.splice(rnd(pool.length), 1)[0]);
        keySymbols = out;
        keyRow.opacity = 0.2;
        keyIn.restart();
    }

    function begin(startLevel) {
        level = Math.max(1, Math.min(5, startLevel));
        total = itemsPerLevel[level - 1];
        points = 0;
        done = 0;
        solver = host("getsetting", "test", "solver") === "1";
        shuffleKey();
        running = true;
        host("progress", 0);
        next();
    }

    function next() {
        if (done >= total) {
            running = false;
            host("playsound", "done");
            host("gameover", points);
            return;
        }
        var every = shuffleEvery[level - 1];
        if (every > 0 && done > 0 && done % every === 0) {
            shuffleKey();
            host("playsound", "shuffle");
        }
        var n = keySymbols.length;
        var pick = rnd(n - 1);
        current = pick >= current ? pick + 1 : pick; // never the same symbol twice in a row
        symbolPop.restart();
        hint("press " + (current + 1));
    }

    function answer(digit) {
        if (!running || paused || digit < 1 || digit > keySymbols.length)
            return;
        var good = digit === current + 1;
        if (good)
            points += pointsPerLevel[level - 1];
        flash = good ? 1 : -1;
        flashOff.restart();
        host("playsound", good ? "right" : "wrong");
        done++;
        host("progress", Math.round(100 * done / total));
        next();
    }

    function key(code) {
        if (code >= 49 && code <= 57)
            answer(code - 48);
    }

    Timer { id: flashOff; interval: 250; onTriggered: flash = 0 }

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
        text: tr("levelCount").arg(level).arg(done).arg(total)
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
    }

    // The key: symbol over digit; a click answers with that digit.
    Row {
        id: keyRow
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 24 }
        spacing: 8
        NumberAnimation on opacity { id: keyIn; to: 1; duration: 500 }
        Repeater {
            model: keySymbols
            Rectangle {
                width: Math.min(62, (root.width - 60) / 9 - 8); height: 96; radius: 16
                color: "#ffffff"; border.color: cardBorder; border.width: 2
                scale: press.pressed ? 0.93 : (press.containsMouse ? 1.06 : 1)
                Behavior on scale { NumberAnimation { duration: 90 } }
                Text {
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
                    text: modelData
                    color: ink
                    font { pixelSize: 34; family: "DejaVu Sans" }
                }
                Rectangle {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
                    width: 36; height: 30; radius: 10
                    color: keyColours[index]
                    Text {
                        anchors.centerIn: parent
                        text: index + 1
                        color: "white"
                        font { pixelSize: 20; bold: true; family: "DejaVu Sans" }
                    }
                }
                MouseArea {
                    id: press
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.answer(index + 1)
                }
            }
        }
    }

    // The symbol to match.
    Rectangle {
        id: stage
        anchors { horizontalCenter: parent.horizontalCenter; top: keyRow.bottom; topMargin: 36 }
        width: 220; height: 220; radius: 110
        color: "#ffffff"
        border.width: 6
        border.color: flash > 0 ? "#74dd8c" : (flash < 0 ? "#ff9488" : cardBorder)
        Behavior on border.color { ColorAnimation { duration: 120 } }
        Text {
            id: symbol
            anchors.centerIn: parent
            text: keySymbols.length > 0 ? keySymbols[current] : ""
            color: ink
            font { pixelSize: 120; family: "DejaVu Sans" }
            SequentialAnimation on scale {
                id: symbolPop
                running: false
                NumberAnimation { from: 0.6; to: 1.08; duration: 120; easing.type: Easing.OutQuad }
                NumberAnimation { to: 1; duration: 80 }
            }
        }
    }
    Text {
        anchors { horizontalCenter: parent.horizontalCenter; top: stage.bottom; topMargin: 18 }
        text: tr("press")
        color: "#5d6c84"
        font { pixelSize: 20; family: "DejaVu Sans" }
    }

    Rectangle {
        anchors.fill: parent
        visible: paused
        color: "#f0fbfdff"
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
