// Instructions for Word Hunt, with a real word that lights up among made-up ones.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Word Hunt",
            "body": "Levels 1 and 2: find the one real word among made-up words. Level 3: every word " +
                "is real, spot the one that does not belong with the others (a fork among " +
                "fruit). Levels 4 and 5 take turns between the two kinds and show more words, groups that are close (fruit and " +
                "vegetables) and made-up words that look almost real.\n\nPress the number of the " +
                "word (1, 2, 3 ...) or click it.\n\nAward: every right pick scores points, and " +
                "time left over adds a bonus. Get about eight rounds in ten right with half the " +
                "time to spare to earn an award.",
            "words": ["blorn", "garden", "trisp"]
        },
        "FR": {
            "title": "Chasse aux mots",
            "body": "Niveaux 1 et 2 : trouvez le seul vrai mot parmi des mots inventés. Niveau 3 : " +
                "tous les mots sont vrais, repérez l’intrus qui ne va pas avec les " +
                "autres (une fourchette parmi des fruits). Les niveaux 4 et 5 alternent les " +
                "deux sortes de manches et montrent plus " +
                "de mots, des groupes proches (fruits et légumes) et des mots inventés qui ont " +
                "presque l’air vrais.\n\nTapez le numéro du mot (1, 2, 3 ...) ou cliquez " +
                "dessus.\n\nRécompense : chaque bon choix rapporte des points, et le temps " +
                "restant ajoute un bonus. Environ huit manches sur dix réussies avec la moitié " +
                "du temps en réserve valent une récompense.",
            "words": ["blorve", "jardin", "trispe"]
        },
        "DE": {
            "title": "Wortjagd",
            "body": "Stufe 1 und 2: Finden Sie das eine echte Wort unter erfundenen Wörtern. Stufe " +
                "3: Alle Wörter sind echt, finden Sie das eine, das nicht zu den anderen " +
                "passt (eine Gabel unter Obst). Stufe 4 und 5 wechseln beide Arten ab und " +
                "zeigen mehr Wörter, nahe Gruppen " +
                "(Obst und Gemüse) und erfundene Wörter, die fast echt aussehen.\n\nDrücken Sie " +
                "die Nummer des Wortes (1, 2, 3 ...) oder klicken Sie es an.\n\nAuszeichnung: " +
                "Jede richtige Wahl bringt Punkte, übrige Zeit gibt einen Bonus. Etwa acht von " +
                "zehn Runden richtig mit der halben Zeit übrig bringen eine Auszeichnung.",
            "words": ["Blarn", "Garten", "Trisp"]
        },
        "ES": {
            "title": "Caza de palabras",
            "body": "Niveles 1 y 2: encuentra la única palabra real entre palabras inventadas. " +
                "Nivel 3: todas las palabras son reales, descubre la que no pega con " +
                "las demás (un tenedor entre frutas). Los niveles 4 y 5 alternan los dos " +
                "tipos de ronda y muestran más " +
                "palabras, grupos cercanos (frutas y verduras) y palabras inventadas que " +
                "parecen casi reales.\n\nPulsa el número de la palabra (1, 2, 3 ...) o haz clic " +
                "en ella.\n\nPremio: cada acierto da puntos, y el tiempo que sobra añade un " +
                "bonus. Acierta unas ocho rondas de cada diez con la mitad del tiempo de sobra " +
                "para ganar un premio.",
            "words": ["blorta", "jardín", "trispo"]
        }
    })
    function tr(key) {
        var code = typeof language === "string" ? language : "";
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#e4effb" }
    }

    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 16
        Text {
            text: tr("title")
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Row {
            id: demo
            spacing: 12
            property int lit: -1
            Timer {
                interval: 900; running: true; repeat: true
                onTriggered: demo.lit = demo.lit === 1 ? -1 : 1
            }
            Repeater {
                model: tr("words")
                Rectangle {
                    width: 130; height: 70; radius: 18
                    color: index === 1 && demo.lit === 1 ? "#23944e" : "#5cb0ff"
                    Behavior on color { ColorAnimation { duration: 300 } }
                    Text {
                        anchors.centerIn: parent
                        text: modelData
                        color: "white"
                        font { pixelSize: 24; bold: true; family: "DejaVu Sans" }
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
            // A longer text gets smaller letters rather than running off the bottom.
            height: parent.height - y
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            text: tr("body")
        }
    }
}
