// Path Finder: spatial planning. A ball on an icy board slides until a stone or the edge stops
// it; the goal catches it as it passes. The player brings the ball to the goal in as few moves
// as they can, with the arrow keys (or W A S D), the arrow buttons, or a click on the board
// beside the ball. R starts a board again. Levels bring bigger boards, more boards and longer
// shortest paths.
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
            "title": "Path Finder",
            "level": "Level %1",
            "points": "%1 pts",
            "paused": "Paused",
            "levelBoard": "Level %1   Board %2 of %3",
            "moves": "Moves: %1   ·   Can be done in %2"
        },
        "FR": {
            "title": "Chemin glissant",
            "level": "Niveau %1",
            "points": "%1 pts",
            "paused": "Pause",
            "levelBoard": "Niveau %1   Plateau %2 sur %3",
            "moves": "Coups : %1   ·   Faisable en %2"
        },
        "DE": {
            "title": "Wegfinder",
            "level": "Stufe %1",
            "points": "%1 Pkt.",
            "paused": "Pause",
            "levelBoard": "Stufe %1   Brett %2 von %3",
            "moves": "Züge: %1   ·   Geht in %2"
        },
        "ES": {
            "title": "Buscacaminos",
            "level": "Nivel %1",
            "points": "%1 ptos",
            "paused": "Pausa",
            "levelBoard": "Nivel %1   Tablero %2 de %3",
            "moves": "Movimientos: %1   ·   Se puede en %2"
        }
    })
    function tr(key) {
        var code = language;
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    readonly property color cardBorder: "#a9cbec"
    readonly property var sizePerLevel: [5, 6, 7, 7, 8]
    // Even level 1 boards need three or four moves of planning.
    readonly property var boardsPerLevel: [4, 4, 4, 5, 5]
    readonly property var fewestPerLevel: [[3, 4], [3, 4], [4, 5], [5, 6], [6, 8]]
    readonly property int pointsPerBoard: 30
    readonly property int extraMoveCost: 5
    readonly property int leastPerBoard: 10
    readonly property var directions: [[-1, 0, "Left"], [1, 0, "Right"], [0, -1, "Up"], [0, 1, "Down"]]

    property int level: 1
    property int points: 0
    property int board: 0 // boards finished
    property int total: 3
    property bool running: false
    property bool paused: false
    property bool waiting: false
    property bool solver: false
    property int size: 5
    property var stones: [] // true for a stone, per cell (row by row)
    property int start: 0
    property int ball: 0
    property int goal: 0
    property int moves: 0
    property int fewest: 0
    readonly property real cell: Math.min((width - 40) / size, (height - 170) / size, 70)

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
            console.info("solver PathFinder: " + text);
    }
    function rnd(n) {
        return Math.floor(Math.random() * n);
    }

    // Where the ball stops sliding from cell `from` in direction d on this board.
    function slide(from, d, rocks, target) {
        var x = from % size, y = Math.floor(from / size);
        while (true) {
            var nx = x + directions[d][0], ny = y + directions[d][1];
            if (nx < 0 || ny < 0 || nx >= size || ny >= size || rocks[ny * size + nx])
                break;
            x = nx;
            y = ny;
            if (y * size + x === target)
                break;
        }
        return y * size + x;
    }

    // A function of a start cell giving the fewest moves from there to target and the first
    // move of such a path ([-1, -1] when target cannot be reached).
    function distancesTo(target, rocks) {
        return function (from) {
            var seen = {};
            seen[from] = -1;
            var queue = [[from, -1, 0]];
            while (queue.length > 0) {
                var item = queue.shift();
                if (item[0] === target)
                    return [item[2], item[1]];
                for (var d = 0; d < 4; ++d) {
                    var to = slide(item[0], d, rocks, target);
                    if (to !== item[0] && !(to in seen)) {
                        seen[to] = true;
                        queue.push([to, item[1] < 0 ? d : item[1], item[2] + 1]);
                    }
                }
            }
            return [-1, -1];
        };
    }

    // Fewest moves from `from` to reach each cell as a goal (-1 where none): a breadth-first
    // search over the places the ball stops at, where every cell a slide passes counts as
    // reached one move after the slide's start.
    function reachAll(from, rocks) {
        var stop = [], reach = [];
        for (var i = 0; i < size * size; ++i) {
            stop.push(-1);
            reach.push(-1);
        }
        stop[from] = 0;
        var queue = [from];
        while (queue.length > 0) {
            var at = queue.shift();
            for (var d = 0; d < 4; ++d) {
                var x = at % size, y = Math.floor(at / size);
                while (true) {
                    var nx = x + directions[d][0], ny = y + directions[d][1];
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size || rocks[ny * size + nx])
                        break;
                    x = nx;
                    y = ny;
                    if (reach[y * size + x] < 0)
                        reach[y * size + x] = stop[at] + 1;
                }
                var end = y * size + x;
                if (stop[end] < 0) {
                    stop[end] = stop[at] + 1;
                    queue.push(end);
                }
            }
        }
        return reach;
    }

    function makeBoard() {
        var range = fewestPerLevel[level - 1];
        for (var attempt = 0; attempt < 400; ++attempt) {
            var rocks = [];
            for (var i = 0; i < size * size; ++i)
                rocks.push(Math.random() < 0.2);
            var from = rnd(size * size);
            if (rocks[from])
                continue;
            var reach = reachAll(from, rocks);
            var goals = [];
            for (var g = 0; g < size * size; ++g) {
                if (g !== from && reach[g] >= range[0] && reach[g] <= range[1])
                    goals.push(g);
            }
            if (goals.length === 0)
                continue;
            stones = rocks;
            start = from;
            ball = from;
            goal = goals[rnd(goals.length)];
            fewest = reach[goal];
            moves = 0;
            return true;
        }
        return false;
    }

    function announce() {
        var path = distancesTo(goal, stones)(ball);
        if (path[1] >= 0)
            hint("press " + directions[path[1]][2]);
    }

    function begin(startLevel) {
        level = Math.max(1, Math.min(5, startLevel));
        size = sizePerLevel[level - 1];
        total = boardsPerLevel[level - 1];
        points = 0;
        board = 0;
        solver = host("getsetting", "test", "solver") === "1";
        running = true;
        host("progress", 0);
        next();
    }

    function next() {
        if (board >= total || !makeBoard()) {
            running = false;
            host("playsound", "done");
            host("gameover", points);
            return;
        }
        waiting = false;
        boardView.opacity = 0;
        boardIn.restart();
        announce();
    }

    function move(d) {
        if (!running || paused || waiting)
            return;
        var to = slide(ball, d, stones, goal);
        if (to === ball) {
            host("playsound", "knock");
            return;
        }
        ball = to;
        moves++;
        if (ball !== goal) {
            host("playsound", "slide");
            announce();
            return;
        }
        host("playsound", "goal");
        points += Math.max(leastPerBoard, pointsPerBoard - extraMoveCost * (moves - fewest));
        board++;
        host("progress", Math.round(100 * board / total));
        waiting = true;
        after.restart();
    }

    function restartBoard() {
        if (!running || paused || waiting || ball === start)
            return;
        ball = start;
        moves = 0;
        announce();
    }

    // A "keypress": the character code of the key; W A S D move (in either case), R restarts.
    function key(code) {
        var letter = String.fromCharCode(code).toUpperCase();
        var letters = {"A": 0, "D": 1, "W": 2, "S": 3};
        if (letter in letters)
            move(letters[letter]);
        else if (letter === "R")
            restartBoard();
    }

    // A "keydown": the name of a key that types nothing; the arrows move.
    function arrow(name) {
        var arrows = {"Left": 0, "Right": 1, "Up": 2, "Down": 3};
        if (name in arrows)
            move(arrows[name]);
    }

    Timer { id: after; interval: 800; onTriggered: root.next() }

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
        text: tr("levelBoard").arg(level).arg(Math.min(board + 1, total)).arg(total)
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
        id: counter
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 8 }
        text: tr("moves").arg(moves).arg(fewest)
        color: moves > fewest ? "#ef761c" : "#1f5fc4"
        font { pixelSize: 20; bold: true; family: "DejaVu Sans" }
    }

    // The board: ice tiles, stones, the goal and the ball.
    Rectangle {
        id: boardView
        anchors { horizontalCenter: parent.horizontalCenter; top: counter.bottom; topMargin: 10 }
        width: cell * size + 16; height: width; radius: 20
        color: "#d9e9fa"; border.color: cardBorder; border.width: 2
        NumberAnimation on opacity { id: boardIn; to: 1; duration: 350 }
        Repeater {
            model: size * size
            Rectangle {
                readonly property int col: index % size
                readonly property int row: Math.floor(index / size)
                x: 8 + col * cell + 2; y: 8 + row * cell + 2
                width: cell - 4; height: cell - 4; radius: 10
                color: stones[index] ? "#8c9bb0" : ((col + row) % 2 ? "#f3f9ff" : "#eaf4fe")
                border.color: stones[index] ? "#5d6c84" : "transparent"
                border.width: 2
                Rectangle {
                    visible: index === goal
                    anchors.centerIn: parent
                    width: parent.width * 0.62; height: width; radius: width / 2
                    color: "#ffd86b"; border.color: "#ef9f1c"; border.width: 3
                    Text {
                        anchors.centerIn: parent
                        text: "★"; color: "#ef761c"
                        font { pixelSize: parent.width * 0.55; family: "DejaVu Sans" }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        var bx = ball % size, by = Math.floor(ball / size);
                        if (row === by && col !== bx)
                            root.move(col < bx ? 0 : 1);
                        else if (col === bx && row !== by)
                            root.move(row < by ? 2 : 3);
                    }
                }
            }
        }
        Rectangle {
            id: ballView
            x: 8 + (ball % size) * cell + cell * 0.15
            y: 8 + Math.floor(ball / size) * cell + cell * 0.15
            width: cell * 0.7; height: width; radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: "#7d8cff" }
                GradientStop { position: 1; color: "#3a3cb8" }
            }
            border.color: "white"; border.width: 3
            Behavior on x { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
            Behavior on y { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        }
    }

    // Arrow buttons and a button to start the board again.
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: boardView.bottom; topMargin: 10 }
        spacing: 10
        Repeater {
            model: [["◀", 0], ["▲", 2], ["▼", 3], ["▶", 1], ["↺", -1]]
            Rectangle {
                width: 64; height: 44; radius: 22
                gradient: Gradient {
                    GradientStop { position: 0; color: modelData[1] < 0 ? "#a6b4c8" : "#5cb0ff" }
                    GradientStop { position: 1; color: modelData[1] < 0 ? "#5d6c84" : "#1f5fc4" }
                }
                scale: press.pressed ? 0.93 : (press.containsMouse ? 1.05 : 1)
                Behavior on scale { NumberAnimation { duration: 90 } }
                Text {
                    anchors.centerIn: parent
                    text: modelData[0]; color: "white"
                    font { pixelSize: 22; bold: true; family: "DejaVu Sans" }
                }
                MouseArea {
                    id: press
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: modelData[1] < 0 ? root.restartBoard() : root.move(modelData[1])
                }
            }
        }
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
        else if (cmd === "keydown")
            arrow(String(info1));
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
