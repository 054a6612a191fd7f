// Colour Clash: attention and inhibition. A colour word is printed in an ink colour; the player
// names the ink, not the word. Levels bring more colours, fewer words that match their ink,
// a rule that switches (a card marked "read" asks for the word), buttons that change places
// and, at the top level, a short time for every card. Keys: the button's number or the first
// letter of the colour; or a click.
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
            "title": "Colour Clash",
            "level": "Level %1",
            "points": "%1 pts",
            "paused": "Paused",
            "readWord": "Read the WORD",
            "whatInk": "What colour is the ink?",
            "colours": ["RED", "BLUE", "GREEN", "YELLOW", "PURPLE"],
            "keys": "RBGYP"
        },
        "FR": {
            "title": "Choc des couleurs",
            "level": "Niveau %1",
            "points": "%1 pts",
            "paused": "Pause",
            "readWord": "Lisez le MOT",
            "whatInk": "De quelle couleur est l’encre ?",
            "colours": ["ROUGE", "BLEU", "VERT", "JAUNE", "VIOLET"],
            "keys": "RBVJI"
        },
        "DE": {
            "title": "Farbenwirrwarr",
            "level": "Stufe %1",
            "points": "%1 Pkt.",
            "paused": "Pause",
            "readWord": "Lesen Sie das WORT",
            "whatInk": "Welche Farbe hat die Schrift?",
            "colours": ["ROT", "BLAU", "GRÜN", "GELB", "LILA"],
            "keys": "RBGEL"
        },
        "ES": {
            "title": "Choque de colores",
            "level": "Nivel %1",
            "points": "%1 ptos",
            "paused": "Pausa",
            "readWord": "Lee la PALABRA",
            "whatInk": "¿De qué color es la tinta?",
            "colours": ["ROJO", "AZUL", "VERDE", "AMARILLO", "MORADO"],
            "keys": "RZVAM"
        }
    })
    function tr(key) {
        var code = language;
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    readonly property color cardBorder: "#a9cbec"
    readonly property var colourNames: tr("colours")
    readonly property var colourValues: ["#d73f4a", "#1f5fc4", "#23944e", "#e0a000", "#7a48d8"]
    // The key of each colour: a letter of its name (the first in English), underlined on
    // its button; typed in either case.
    readonly property string colourKeys: tr("keys").toUpperCase()
    // Level 1 has many easy cards, each worth less, so that a play fills most of its time.
    readonly property var cardsPerLevel: [30, 16, 16, 18, 20]
    readonly property var pointsPerLevel: [4, 6, 7, 6, 6]
    readonly property var coloursPerLevel: [3, 4, 4, 5, 5]
    readonly property var matchChance: [0.5, 0.25, 0.25, 0.2, 0.2]

    property int level: 1
    property int points: 0
    property int shown: 0
    property int total: 12
    property bool running: false
    property bool paused: false
    property bool waiting: false
    property bool solver: false
    property int word: 0 // colour index the word names
    property int inkColour: 0 // colour index of the ink
    property bool readWord: false // this card asks for the word
    property var order: [0, 1, 2] // colour index of each button, left to right
    property int feedback: 0 // 1 right, -1 wrong, 0 none
    property real cardTime: 0 // seconds for one card; 0 for no limit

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
            console.info("solver ColourClash: " + text);
    }
    function rnd(n) {
        return Math.floor(Math.random() * n);
    }
    // A colour's name as its button shows it: capital first letter, its key underlined.
    function buttonName(colour) {
        var name = colourNames[colour].charAt(0) + colourNames[colour].slice(1).toLowerCase();
        var at = colourNames[colour].indexOf(tr("keys").charAt(colour));
        if (at < 0)
            return name;
        return name.slice(0, at) + "<u>" + name.charAt(at) + "</u>" + name.slice(at + 1);
    }
    function wanted() {
        return readWord ? word : inkColour;
    }

    function begin(startLevel) {
        level = Math.max(1, Math.min(5, startLevel));
        total = cardsPerLevel[level - 1];
        cardTime = level === 5 ? 3.0 : 0;
        points = 0;
        shown = 0;
        var n = coloursPerLevel[level - 1];
        var o = [];
        for (var i = 0; i < n; ++i)
            o.push(i);
        order = o;
        solver = host("getsetting", "test", "solver") === "1";
        running = true;
        host("progress", 0);
        next();
    }

    function next() {
        if (shown >= total) {
            running = false;
            host("playsound", "done");
            host("gameover", points);
            return;
        }
        var n = coloursPerLevel[level - 1];
        word = rnd(n);
        if (Math.random() < matchChance[level - 1]) {
            inkColour = word;
        } else {
            inkColour = rnd(n - 1);
            if (inkColour >= word)
                inkColour++;
        }
        readWord = level >= 3 && level !== 4 && Math.random() < 0.3;
        if (level >= 4) {
            var o = order.slice();
            for (var i = o.length - 1; i > 0; --i) {
                var j = rnd(i + 1);
                var t = o[i]; o[i] = o[j]; o[j] = t;
            }
            order = o;
        }
        feedback = 0;
        waiting = false;
        card.scale = 0.85;
        cardIn.restart();
        host("playsound", "card");
        if (cardTime > 0) {
            clock.value = 1;
            clockRun.duration = cardTime * 1000;
            clockRun.restart();
        }
        hint("press " + (order.indexOf(wanted()) + 1));
    }

    // The player chose the colour with this index (-1: the card's time ran out).
    function answer(colour) {
        if (!running || paused || waiting)
            return;
        clockRun.stop();
        var good = colour === wanted();
        if (good)
            points += pointsPerLevel[level - 1];
        feedback = good ? 1 : -1;
        host("playsound", good ? "right" : "wrong");
        waiting = true;
        shown++;
        host("progress", Math.round(100 * shown / total));
        after.interval = good ? 350 : 900;
        after.restart();
    }

    // A "keypress": the character code of the key, a button's number or a colour's letter.
    function key(code) {
        var colour = colourKeys.indexOf(String.fromCharCode(code).toUpperCase());
        if (code >= 49 && code < 49 + order.length)
            answer(order[code - 49]);
        else if (colour >= 0 && colour < order.length)
            answer(colour);
    }

    Timer { id: after; onTriggered: root.next() }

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
    }
    Rectangle {
        id: progressTrack
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 16 }
        width: Math.min(parent.width - 56, 520); height: 10; radius: 5
        color: "#d9e9fa"
        Rectangle {
            width: parent.width * shown / Math.max(1, total); height: parent.height
            radius: 5; color: "#b88fff"
            Behavior on width { NumberAnimation { duration: 250 } }
        }
    }

    Text {
        id: task
        anchors { horizontalCenter: parent.horizontalCenter; top: progressTrack.bottom; topMargin: 18 }
        text: readWord ? tr("readWord") : tr("whatInk")
        color: readWord ? "#ef761c" : ink
        font { pixelSize: 24; bold: true; family: "DejaVu Sans" }
    }

    // The card with the colour word.
    Rectangle {
        id: card
        anchors { horizontalCenter: parent.horizontalCenter; top: task.bottom; topMargin: 16 }
        width: Math.min(parent.width - 80, 440); height: 170; radius: 28
        color: readWord ? "#fff3dd" : "#ffffff"
        border.width: 4
        border.color: feedback > 0 ? "#74dd8c" : (feedback < 0 ? "#ff9488" : (readWord ? "#ffc05c" : cardBorder))
        Behavior on border.color { ColorAnimation { duration: 150 } }
        NumberAnimation on scale { id: cardIn; to: 1; duration: 240; easing.type: Easing.OutBack }
        Text {
            anchors.centerIn: parent
            width: parent.width - 24
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 30
            text: colourNames[word]
            color: colourValues[inkColour]
            font { pixelSize: 66; bold: true; family: "DejaVu Sans"; letterSpacing: 2 }
        }
        // Time left for this card (top level only).
        Rectangle {
            id: clock
            property real value: 1
            visible: cardTime > 0
            anchors { bottom: parent.bottom; bottomMargin: 14; horizontalCenter: parent.horizontalCenter }
            width: (parent.width - 60) * value; height: 8; radius: 4
            color: value > 0.35 ? "#5ee0d2" : "#ff9488"
            NumberAnimation on value {
                id: clockRun
                running: false
                from: 1; to: 0
                onFinished: if (clock.value <= 0) root.answer(-1)
            }
        }
    }

    // One button per colour, numbered from the left.
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: card.bottom; topMargin: 28 }
        spacing: 14
        Repeater {
            model: order
            Rectangle {
                width: 104; height: 118; radius: 22
                color: "#ffffff"; border.color: cardBorder; border.width: 2
                scale: press.pressed ? 0.94 : (press.containsMouse ? 1.05 : 1)
                Behavior on scale { NumberAnimation { duration: 90 } }
                Rectangle {
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 }
                    width: 54; height: 54; radius: 27
                    color: colourValues[modelData]
                    Text {
                        anchors.centerIn: parent
                        text: index + 1
                        color: "white"
                        font { pixelSize: 24; bold: true; family: "DejaVu Sans" }
                    }
                }
                Text {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                    textFormat: Text.StyledText
                    text: root.buttonName(modelData)
                    color: ink
                    font { pixelSize: 18; bold: true; family: "DejaVu Sans" }
                }
                MouseArea {
                    id: press
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.answer(modelData)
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

    onPausedChanged: {
        if (clockRun.running || clockRun.paused)
            clockRun.paused = paused;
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
        else if (cmd === "timeup" || cmd === "gameover" || cmd === "unload") {
            running = false;
            clockRun.stop();
        }
        return "";
    })
}
