// Bubble Pop: speed and aim. Numbered bubbles drift about; the player pops them in number order
// by clicking them, or by typing a bubble's number (Enter pops a number another bubble's
// number begins with). Two waves a game; levels bring more bubbles, faster drift, numbers with
// gaps between them, and at level 4 the order turns round: biggest first.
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
            "title": "Bubble Pop",
            "level": "Level %1",
            "points": "%1 pts",
            "paused": "Paused",
            "levelWave": "Level %1   Wave %2 of %3",
            "biggest": "Biggest number first",
            "smallest": "Smallest number first",
            "next": "  ·  next: %1",
            "typed": "   typed: %1"
        },
        "FR": {
            "title": "Éclate-bulles",
            "level": "Niveau %1",
            "points": "%1 pts",
            "paused": "Pause",
            "levelWave": "Niveau %1   Vague %2 sur %3",
            "biggest": "Le plus grand nombre d’abord",
            "smallest": "Le plus petit nombre d’abord",
            "next": "  ·  suivant : %1",
            "typed": "   tapé : %1"
        },
        "DE": {
            "title": "Blasenplatzen",
            "level": "Stufe %1",
            "points": "%1 Pkt.",
            "paused": "Pause",
            "levelWave": "Stufe %1   Welle %2 von %3",
            "biggest": "Größte Zahl zuerst",
            "smallest": "Kleinste Zahl zuerst",
            "next": "  ·  nächste: %1",
            "typed": "   getippt: %1"
        },
        "ES": {
            "title": "Revientaburbujas",
            "level": "Nivel %1",
            "points": "%1 ptos",
            "paused": "Pausa",
            "levelWave": "Nivel %1   Oleada %2 de %3",
            "biggest": "Primero el número más grande",
            "smallest": "Primero el número más pequeño",
            "next": "  ·  siguiente: %1",
            "typed": "   escrito: %1"
        }
    })
    function tr(key) {
        var code = language;
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    readonly property color cardBorder: "#a9cbec"
    readonly property var bubblesPerLevel: [12, 12, 12, 14, 15]
    readonly property var highestPerLevel: [12, 12, 40, 60, 99]
    readonly property var speedPerLevel: [22, 32, 42, 50, 60] // pixels a second
    readonly property int waves: 2
    readonly property int pointsPerPop: 5
    readonly property int missPenalty: 2
    readonly property var bubbleColours: [["#bfe3ff", "#5cb0ff"], ["#c8f5ef", "#5ee0d2"],
        ["#e3d6ff", "#b88fff"], ["#d3f5db", "#74dd8c"], ["#ffe7c2", "#ffc05c"],
        ["#ffd9d4", "#ff9488"]]

    property int level: 1
    property int points: 0
    property int wave: 0
    property int popped: 0 // in all waves
    property bool running: false
    property bool paused: false
    property bool solver: false
    property bool descending: false
    property var pending: [] // numbers still to pop, in the order they must go
    property string typed: ""

    gradient: Gradient {
        GradientStop { position: 0; color: "#eaf6ff" }
        GradientStop { position: 1; color: "#c4e9fb" }
    }

    function host(cmd, a, b) {
        return ExternalInterface.call(cmd, a === undefined ? "" : String(a),
                                      b === undefined ? "" : String(b));
    }
    function hint(text) {
        if (solver)
            console.info("solver BubblePop: " + text);
    }
    function rnd(n) {
        return Math.floor(Math.random() * n);
    }
    function totalPops() {
        return waves * bubblesPerLevel[level - 1];
    }

    function begin(startLevel) {
        level = Math.max(1, Math.min(5, startLevel));
        descending = level === 4;
        points = 0;
        wave = 0;
        popped = 0;
        solver = host("getsetting", "test", "solver") === "1";
        running = true;
        host("progress", 0);
        newWave();
    }

    function newWave() {
        for (var i = field.children.length - 1; i >= 0; --i)
            field.children[i].destroy();
        var count = bubblesPerLevel[level - 1];
        var highest = highestPerLevel[level - 1];
        var numbers = [];
        if (highest === count) {
            for (var n = 1; n <= count; ++n)
                numbers.push(n);
        } else {
            while (numbers.length < count) {
                var v = 1 + rnd(highest);
                if (numbers.indexOf(v) < 0)
                    numbers.push(v);
            }
        }
        var placed = [];
        var size = count > 12 ? 76 : 84;
        numbers.forEach(function (number, k) {
            var x = 0, y = 0;
            for (var tries = 0; tries < 60; ++tries) {
                x = rnd(Math.max(1, field.width - size));
                y = rnd(Math.max(1, field.height - size));
                var clear = placed.every(function (p) {
                    return Math.hypot(p[0] - x, p[1] - y) > size * 1.05;
                });
                if (clear)
                    break;
            }
            placed.push([x, y]);
            var angle = Math.random() * 2 * Math.PI;
            var speed = speedPerLevel[level - 1] * (0.7 + 0.6 * Math.random());
            bubble.createObject(field, {
                number: number, x: x, y: y, size: size,
                vx: Math.cos(angle) * speed, vy: Math.sin(angle) * speed,
                colours: bubbleColours[k % bubbleColours.length], phase: Math.random() * 6.28
            });
        });
        numbers.sort(function (a, b) { return descending ? b - a : a - b; });
        pending = numbers;
        typed = "";
        wave++;
        host("playsound", "wave");
        hint("type " + pending[0]);
    }

    function bubbleOf(number) {
        for (var i = 0; i < field.children.length; ++i) {
            var b = field.children[i];
            if (b.number === number && !b.gone)
                return b;
        }
        return null;
    }

    function tryPop(number) {
        if (!running || paused)
            return;
        var b = bubbleOf(number);
        if (!b)
            return;
        if (number !== pending[0]) {
            points = Math.max(0, points - missPenalty);
            b.wobble();
            host("playsound", "bump");
            return;
        }
        b.pop();
        host("playsound", "pop");
        points += pointsPerPop;
        popped++;
        pending = pending.slice(1);
        host("progress", Math.round(100 * popped / totalPops()));
        if (pending.length > 0) {
            hint("type " + pending[0]);
        } else if (wave < waves) {
            waveDelay.restart();
        } else {
            running = false;
            host("playsound", "done");
            host("gameover", points);
        }
    }

    // Typed digits pop a bubble as soon as no other bubble's number begins with them.
    function typeDigit(digit) {
        if (!running || paused)
            return;
        var candidate = typed + digit;
        var numbers = pending.map(String);
        var starts = numbers.filter(function (s) { return s.indexOf(candidate) === 0; });
        if (starts.length === 0) {
            typed = "";
            host("playsound", "bump");
            return;
        }
        typed = candidate;
        typedReset.restart();
        if (starts.length === 1 && starts[0] === candidate) {
            typed = "";
            tryPop(Number(candidate));
        }
    }

    // A "keypress": the character code of the key (digits, Enter 13, Space 32, Backspace 8).
    function key(code) {
        if (code >= 48 && code <= 57) {
            typeDigit(String(code - 48));
        } else if (code === 13 || code === 32) {
            if (typed !== "") {
                var number = Number(typed);
                typed = "";
                tryPop(number);
            }
        } else if (code === 8) {
            typed = "";
        }
    }

    Timer { id: waveDelay; interval: 700; onTriggered: if (root.running) root.newWave() }
    Timer { id: typedReset; interval: 2500; onTriggered: root.typed = "" }

    // Drifting: every bubble moves and bounces off the edges of the field.
    Timer {
        interval: 33; repeat: true
        running: root.running && !root.paused
        onTriggered: {
            var dt = interval / 1000;
            for (var i = 0; i < field.children.length; ++i) {
                var b = field.children[i];
                if (b.gone)
                    continue;
                b.x += b.vx * dt;
                b.y += b.vy * dt;
                if (b.x < 0 || b.x > field.width - b.size) {
                    b.vx = -b.vx;
                    b.x = Math.max(0, Math.min(field.width - b.size, b.x));
                }
                if (b.y < 0 || b.y > field.height - b.size) {
                    b.vy = -b.vy;
                    b.y = Math.max(0, Math.min(field.height - b.size, b.y));
                }
            }
            // Bubbles that touch bounce off each other: they trade the parts of their speeds
            // along the line between their centres and move apart.
            for (var p = 0; p < field.children.length; ++p) {
                var a = field.children[p];
                for (var q = p + 1; q < field.children.length; ++q) {
                    var c = field.children[q];
                    if (a.gone || c.gone)
                        continue;
                    var dx = c.x - a.x, dy = c.y - a.y;
                    var distance = Math.hypot(dx, dy);
                    var touch = (a.size + c.size) / 2;
                    if (distance >= touch || distance === 0)
                        continue;
                    var nx = dx / distance, ny = dy / distance;
                    var closing = (a.vx - c.vx) * nx + (a.vy - c.vy) * ny;
                    if (closing > 0) {
                        a.vx -= closing * nx; a.vy -= closing * ny;
                        c.vx += closing * nx; c.vy += closing * ny;
                    }
                    var push = (touch - distance) / 2;
                    a.x -= nx * push; a.y -= ny * push;
                    c.x += nx * push; c.y += ny * push;
                }
            }
        }
    }

    Component {
        id: bubble
        Item {
            id: self
            property int number: 0
            property real size: 80
            property real vx: 0
            property real vy: 0
            property var colours: ["#bfe3ff", "#5cb0ff"]
            property real phase: 0
            property bool gone: false
            width: size; height: size
            function pop() {
                gone = true;
                popAnim.start();
            }
            function wobble() {
                wobbleAnim.restart();
            }
            Rectangle {
                id: body
                anchors.fill: parent
                radius: width / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: self.colours[0] }
                    GradientStop { position: 1; color: self.colours[1] }
                }
                border.color: "#80ffffff"; border.width: 3
                Rectangle {
                    x: parent.width * 0.2; y: parent.height * 0.14
                    width: parent.width * 0.26; height: parent.height * 0.16
                    radius: height / 2; rotation: -30
                    color: "#b0ffffff"
                }
                Text {
                    anchors.centerIn: parent
                    text: self.number
                    color: ink
                    font { pixelSize: self.size * 0.4; bold: true; family: "DejaVu Sans" }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.tryPop(self.number)
            }
            SequentialAnimation {
                id: wobbleAnim
                NumberAnimation { target: body; property: "rotation"; to: 12; duration: 60 }
                NumberAnimation { target: body; property: "rotation"; to: -12; duration: 90 }
                NumberAnimation { target: body; property: "rotation"; to: 0; duration: 60 }
            }
            SequentialAnimation {
                id: popAnim
                ParallelAnimation {
                    NumberAnimation { target: self; property: "scale"; to: 1.4; duration: 180 }
                    NumberAnimation { target: self; property: "opacity"; to: 0; duration: 180 }
                }
                ScriptAction { script: self.visible = false }
            }
        }
    }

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
        text: tr("levelWave").arg(level).arg(wave).arg(waves)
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
    Text {
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 8 }
        text: (descending ? tr("biggest") : tr("smallest")) +
              (pending.length > 0 && level < 3 ? tr("next").arg(pending[0]) : "") +
              (typed !== "" ? tr("typed").arg(typed) : "")
        color: "#1f5fc4"
        font { pixelSize: 20; bold: true; family: "DejaVu Sans" }
    }

    Item {
        id: field
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom
                  topMargin: 40; margins: 16 }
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
