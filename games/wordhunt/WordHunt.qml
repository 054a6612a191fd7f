// Word Hunt: language. Each round shows a few words: at the first levels the player finds the
// one real word among made-up ones; from level 3 every word is real and the player spots the
// one that does not belong with the others. Later levels show more words, closer groups and
// made-up words that look almost real. Keys 1 to 6 or a click choose a word.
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
            "title": "Word Hunt",
            "level": "Level %1",
            "points": "%1 pts",
            "paused": "Paused",
            "whichReal": "Which is a real word?",
            "oddOne": "Which word does not belong?",
            "realWords": ["apple", "house", "river", "green", "chair", "bread", "cloud", "music", "garden",
                "window", "happy", "train", "smile", "water", "light", "table", "paper", "honey",
                "beach", "stone", "candle", "forest", "pocket", "ladder"],
            "madeUpWords": ["blorn", "trisp", "flemp", "gorble", "plaxe", "vorth", "drimble", "snade",
                "quorp", "hesk", "frindle", "brellow", "kloft", "spune", "glent", "praff",
                "zint", "chorm", "vinch", "pruth", "slom", "trabe", "nurbit", "scrope"],
            "nearWords": ["gardem", "windon", "chaip", "tabble", "bresd", "mosic", "rivor", "clowd",
                "smole", "papper", "forrest", "poket", "laddar", "hunney", "stome", "beack",
                "trane", "litht", "candel", "watter"],
            "groups": {
                "fruit": ["apple", "pear", "plum", "cherry", "peach", "lemon", "mango", "grape",
                    "melon"],
                "animals": ["horse", "tiger", "rabbit", "mouse", "eagle", "otter", "zebra", "camel"],
                "furniture": ["chair", "table", "sofa", "desk", "shelf", "bench", "stool", "wardrobe"],
                "weather": ["rain", "snow", "wind", "storm", "fog", "hail", "frost", "thunder"],
                "body": ["hand", "knee", "elbow", "ankle", "shoulder", "finger", "wrist", "chin"],
                "music": ["piano", "violin", "drum", "flute", "guitar", "trumpet", "cello", "harp"],
                "vehicles": ["car", "bus", "lorry", "bicycle", "tram", "boat", "van", "scooter"],
                "vegetables": ["carrot", "onion", "potato", "leek", "cabbage", "turnip", "spinach"],
                "tools": ["hammer", "saw", "drill", "spanner", "chisel", "pliers", "wrench"],
                "kitchen": ["spoon", "fork", "kettle", "ladle", "whisk", "teapot", "bowl", "plate"]
            }
        },
        "FR": {
            "title": "Chasse aux mots",
            "level": "Niveau %1",
            "points": "%1 pts",
            "paused": "Pause",
            "whichReal": "Lequel est un vrai mot ?",
            "oddOne": "Quel mot est l’intrus ?",
            "realWords": ["pomme", "maison", "rivière", "vert", "chaise", "pain", "nuage", "musique",
                "jardin", "fenêtre", "heureux", "train", "sourire", "eau", "lumière", "table",
                "papier", "miel", "plage", "pierre", "bougie", "forêt", "poche", "échelle"],
            "madeUpWords": ["blorve", "trispe", "flempe", "gorbule", "plaxe", "vorthe", "drimbel", "snade",
                "quorpe", "hesque", "frindon", "brellot", "klofte", "spune", "glenton", "praffe",
                "zinte", "chorme", "vinchet", "pruthe", "slome", "trabet", "nurbile", "scropin"],
            "nearWords": ["jardim", "fenêrre", "chaize", "tabme", "mudique", "rivièce", "nuabe", "sourite",
                "papiet", "forêl", "poshe", "échalle", "miol", "pierde", "plaje", "traim",
                "lumiène", "bougue", "maizon", "pomne"],
            "groups": {
                "fruit": ["pomme", "poire", "prune", "cerise", "pêche", "citron", "mangue", "raisin",
                    "melon"],
                "animals": ["cheval", "tigre", "lapin", "souris", "aigle", "loutre", "zèbre", "chameau"],
                "furniture": ["chaise", "table", "canapé", "bureau", "étagère", "banc", "tabouret",
                    "armoire"],
                "weather": ["pluie", "neige", "vent", "orage", "brouillard", "grêle", "gel", "tonnerre"],
                "body": ["main", "genou", "coude", "cheville", "épaule", "doigt", "poignet", "menton"],
                "music": ["piano", "violon", "tambour", "flûte", "guitare", "trompette", "violoncelle",
                    "harpe"],
                "vehicles": ["voiture", "bus", "camion", "vélo", "tram", "bateau", "camionnette",
                    "scooter"],
                "vegetables": ["carotte", "oignon", "poireau", "chou", "navet", "épinard", "radis"],
                "tools": ["marteau", "scie", "perceuse", "clé", "ciseau", "pince", "tournevis"],
                "kitchen": ["cuillère", "fourchette", "bouilloire", "louche", "fouet", "théière", "bol",
                    "assiette"]
            }
        },
        "DE": {
            "title": "Wortjagd",
            "level": "Stufe %1",
            "points": "%1 Pkt.",
            "paused": "Pause",
            "whichReal": "Welches ist ein echtes Wort?",
            "oddOne": "Welches Wort passt nicht dazu?",
            "realWords": ["Apfel", "Haus", "Fluss", "Stuhl", "Brot", "Wolke", "Musik", "Garten", "Fenster",
                "Zug", "Lächeln", "Wasser", "Licht", "Tisch", "Papier", "Honig", "Strand",
                "Stein", "Kerze", "Wald", "Tasche", "Leiter", "Blume", "Vogel"],
            "madeUpWords": ["Blarn", "Trisp", "Flemp", "Gorbel", "Plaxe", "Vorth", "Drimmel", "Schnade",
                "Quorp", "Hesk", "Frindel", "Brellof", "Kloft", "Spune", "Glent", "Praff",
                "Zint", "Chorm", "Wuntsch", "Pruth", "Slom", "Trabel", "Nurbit", "Skrope"],
            "nearWords": ["Garfen", "Fensder", "Stuhn", "Tisck", "Brob", "Mosik", "Flusd", "Wolbe",
                "Lächem", "Papiel", "Wuld", "Tascke", "Leiger", "Honik", "Steim", "Strant",
                "Zuk", "Lichd", "Kerde", "Wassel"],
            "groups": {
                "fruit": ["Apfel", "Birne", "Pflaume", "Kirsche", "Pfirsich", "Zitrone", "Mango",
                    "Traube", "Melone"],
                "animals": ["Pferd", "Tiger", "Hase", "Maus", "Adler", "Otter", "Zebra", "Kamel"],
                "furniture": ["Stuhl", "Tisch", "Sofa", "Kommode", "Regal", "Bank", "Hocker", "Schrank"],
                "weather": ["Regen", "Schnee", "Wind", "Sturm", "Nebel", "Hagel", "Frost", "Donner"],
                "body": ["Hand", "Knie", "Ellbogen", "Knöchel", "Schulter", "Finger", "Kinn", "Nase"],
                "music": ["Klavier", "Geige", "Trommel", "Flöte", "Gitarre", "Trompete", "Cello",
                    "Harfe"],
                "vehicles": ["Auto", "Bus", "Lastwagen", "Fahrrad", "Tram", "Boot", "Motorrad", "Roller"],
                "vegetables": ["Karotte", "Zwiebel", "Kartoffel", "Lauch", "Kohl", "Rübe", "Spinat"],
                "tools": ["Hammer", "Säge", "Bohrer", "Zange", "Meißel", "Feile", "Hobel"],
                "kitchen": ["Löffel", "Gabel", "Kelle", "Schüssel", "Teller", "Kanne", "Pfanne", "Sieb"]
            }
        },
        "ES": {
            "title": "Caza de palabras",
            "level": "Nivel %1",
            "points": "%1 ptos",
            "paused": "Pausa",
            "whichReal": "¿Cuál es una palabra real?",
            "oddOne": "¿Qué palabra no encaja?",
            "realWords": ["manzana", "casa", "río", "verde", "silla", "pan", "nube", "música", "jardín",
                "ventana", "feliz", "tren", "sonrisa", "agua", "luz", "mesa", "papel", "miel",
                "playa", "piedra", "vela", "bosque", "bolsillo", "escalera"],
            "madeUpWords": ["blorta", "trispo", "flempa", "gorbela", "plaxo", "vorta", "drimbla", "esnado",
                "cuorpo", "hesca", "frindela", "brelloso", "klofta", "espuna", "glento", "prafa",
                "zinto", "chormo", "vincho", "prutal", "eslomo", "trabo", "nurbito", "escropa"],
            "nearWords": ["jardím", "ventama", "sicla", "mefa", "papet", "músida", "nuve", "sonrica",
                "agla", "plaja", "piedta", "vepa", "bosgue", "bolsiyo", "escalena", "manzama",
                "cafa", "trem", "mial", "fepiz"],
            "groups": {
                "fruit": ["manzana", "pera", "ciruela", "cereza", "melocotón", "limón", "mango", "uva",
                    "melón"],
                "animals": ["caballo", "tigre", "conejo", "ratón", "águila", "nutria", "cebra", "camello"],
                "furniture": ["silla", "mesa", "sofá", "escritorio", "estante", "banco", "taburete",
                    "armario"],
                "weather": ["lluvia", "nieve", "viento", "tormenta", "niebla", "granizo", "escarcha",
                    "trueno"],
                "body": ["mano", "rodilla", "codo", "tobillo", "hombro", "dedo", "muñeca", "barbilla"],
                "music": ["piano", "violín", "tambor", "flauta", "guitarra", "trompeta", "violonchelo",
                    "arpa"],
                "vehicles": ["coche", "autobús", "camión", "bicicleta", "tranvía", "barco", "furgoneta",
                    "patinete"],
                "vegetables": ["zanahoria", "cebolla", "patata", "puerro", "col", "nabo", "espinaca"],
                "tools": ["martillo", "sierra", "taladro", "llave", "cincel", "alicates", "lima"],
                "kitchen": ["cuchara", "tenedor", "hervidor", "cucharón", "batidor", "tetera", "cuenco",
                    "plato"]
            }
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
    readonly property var roundsPerLevel: [10, 12, 12, 14, 14]
    readonly property var pointsPerLevel: [10, 8, 9, 8, 9]
    readonly property var choicesPerLevel: [3, 4, 4, 5, 5]
    readonly property var tileColours: [["#5cb0ff", "#1f5fc4"], ["#5ee0d2", "#129297"],
        ["#b88fff", "#6a40d0"], ["#ffc05c", "#ef761c"], ["#74dd8c", "#23944e"]]

    readonly property var realWords: tr("realWords")
    readonly property var madeUpWords: tr("madeUpWords")
    // Made-up words one letter away from real ones, for the top level.
    readonly property var nearWords: tr("nearWords")
    readonly property var groups: tr("groups")
    // Groups far apart (levels 3, 4) and close together (level 5).
    readonly property var farPairs: [["fruit", "vehicles"], ["animals", "furniture"],
        ["weather", "music"], ["body", "kitchen"], ["tools", "fruit"], ["music", "animals"],
        ["vehicles", "weather"], ["furniture", "body"]]
    readonly property var closePairs: [["fruit", "vegetables"], ["tools", "kitchen"],
        ["furniture", "kitchen"], ["vehicles", "tools"], ["music", "weather"]]

    property int level: 1
    property int points: 0
    property int round: 0
    property int total: 10
    property bool running: false
    property bool paused: false
    property bool waiting: false
    property bool solver: false
    property bool oddOneOut: false
    property var words: []
    property int target: 0
    property int picked: -1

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
            console.info("solver WordHunt: " + text);
    }
    function rnd(n) {
        return Math.floor(Math.random() * n);
    }
    // count different entries of list, none of them in avoid.
    function pick(list, count, avoid) {
        var pool = list.filter(function (w) { return avoid.indexOf(w) < 0; });
        var out = [];
        while (out.length < count && pool.length > 0)
            out.push(pool.splice(rnd(pool.length), 1)[0]);
        return out;
    }

    function makeRound() {
        var n = choicesPerLevel[level - 1];
        var odd, others;
        oddOneOut = level >= 3 && !(level === 5 && round % 2 === 1);
        if (!oddOneOut) {
            odd = pick(realWords, 1, [])[0];
            others = pick(level === 5 ? nearWords : madeUpWords, n - 1, []);
        } else {
            var pairs = level === 5 ? closePairs : farPairs;
            var pair = pairs[rnd(pairs.length)];
            if (Math.random() < 0.5)
                pair = [pair[1], pair[0]];
            others = pick(groups[pair[0]], n - 1, []);
            odd = pick(groups[pair[1]], 1, others)[0];
        }
        target = rnd(n);
        others.splice(target, 0, odd);
        words = others;
    }

    function begin(startLevel) {
        level = Math.max(1, Math.min(5, startLevel));
        total = roundsPerLevel[level - 1];
        points = 0;
        round = 0;
        solver = host("getsetting", "test", "solver") === "1";
        running = true;
        host("progress", 0);
        next();
    }

    function next() {
        if (round >= total) {
            running = false;
            host("playsound", "done");
            host("gameover", points);
            return;
        }
        picked = -1;
        waiting = false;
        makeRound();
        host("playsound", "turn");
        tiles.opacity = 0;
        fadeIn.restart();
        hint("press " + (target + 1));
    }

    function choose(index) {
        if (!running || paused || waiting || index < 0 || index >= words.length)
            return;
        picked = index;
        var good = index === target;
        if (good)
            points += pointsPerLevel[level - 1];
        host("playsound", good ? "right" : "wrong");
        waiting = true;
        round++;
        host("progress", Math.round(100 * round / total));
        after.interval = good ? 500 : 1300;
        after.restart();
    }

    function key(code) {
        if (code >= 49 && code <= 57)
            choose(code - 49);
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
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 14 }
        spacing: 8
        Repeater {
            model: total
            Rectangle {
                width: 14; height: 14; radius: 7
                color: index < round ? "#5ee0d2" : (index === round ? "#ffd86b" : "#d9e9fa")
                Behavior on color { ColorAnimation { duration: 250 } }
            }
        }
    }

    Text {
        id: task
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 50 }
        text: oddOneOut ? tr("oddOne") : tr("whichReal")
        color: ink
        font { pixelSize: 28; bold: true; family: "DejaVu Sans" }
    }

    Grid {
        id: tiles
        anchors { top: task.bottom; topMargin: 30; horizontalCenter: parent.horizontalCenter }
        columns: Math.min(words.length, 3)
        spacing: 16
        NumberAnimation on opacity { id: fadeIn; to: 1; duration: 300 }
        Repeater {
            model: words
            Rectangle {
                id: tile
                width: 176; height: 110; radius: 22
                readonly property var colours: tileColours[index % tileColours.length]
                readonly property bool revealed: picked >= 0 && (index === target || index === picked)
                gradient: Gradient {
                    GradientStop { position: 0; color: tile.colours[0] }
                    GradientStop { position: 1; color: tile.colours[1] }
                }
                border.width: revealed ? 5 : 0
                border.color: index === target ? "#ffe070" : wrongInk
                opacity: picked >= 0 && !revealed ? 0.45 : 1
                scale: hover.pressed ? 0.95 : (hover.containsMouse ? 1.04 : 1)
                Behavior on scale { NumberAnimation { duration: 100 } }
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Rectangle {
                    x: 10; y: 10; width: 30; height: 30; radius: 15
                    color: "#40ffffff"
                    Text {
                        anchors.centerIn: parent
                        text: index + 1
                        color: "white"
                        font { pixelSize: 18; bold: true; family: "DejaVu Sans" }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                    text: modelData
                    color: "white"
                    font { pixelSize: modelData.length > 7 ? 26 : 32; bold: true; family: "DejaVu Sans" }
                }
                MouseArea {
                    id: hover
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.choose(index)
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
