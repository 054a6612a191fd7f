// Instructions for Quick Sums, with a sum that solves itself.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Quick Sums",
            "body": "Work out each sum in your head. Type the answer with the number keys and press " +
                "Enter, or click the keypad and OK. Backspace takes back a digit.\n\nLevel 1 adds " +
                "small numbers. Higher levels bring more sums, bigger numbers, taking away, " +
                "times tables and sums of three numbers.\n\nAward: every right answer scores " +
                "points, and time left over adds a bonus. Answer about eight sums in ten right " +
                "with half the time to spare to earn an award."
        },
        "FR": {
            "title": "Calcul rapide",
            "body": "Calculez chaque opération de tête. Tapez le résultat avec les touches " +
                "numériques et appuyez sur Entrée, ou cliquez sur le pavé puis sur OK. La " +
                "touche Retour arrière efface un chiffre.\n\nLe niveau 1 additionne de petits " +
                "nombres. Les niveaux suivants apportent plus d’opérations, de plus grands " +
                "nombres, des soustractions, les tables de multiplication et des calculs à " +
                "trois nombres.\n\nRécompense : chaque bonne réponse rapporte des points, et le " +
                "temps restant ajoute un bonus. Environ huit bonnes réponses sur dix avec la " +
                "moitié du temps en réserve valent une récompense."
        },
        "DE": {
            "title": "Schnellrechnen",
            "body": "Rechnen Sie jede Aufgabe im Kopf. Tippen Sie das Ergebnis mit den " +
                "Zifferntasten ein und drücken Sie die Eingabetaste, oder klicken Sie auf das " +
                "Tastenfeld und auf OK. Die Rücktaste löscht eine Ziffer.\n\nStufe 1 addiert " +
                "kleine Zahlen. Höhere Stufen bringen mehr Aufgaben, größere Zahlen, " +
                "Minusaufgaben, das Einmaleins und Aufgaben mit drei Zahlen.\n\nAuszeichnung: " +
                "Jede richtige Antwort bringt Punkte, übrige Zeit gibt einen Bonus. Etwa acht " +
                "von zehn Aufgaben richtig mit der halben Zeit übrig bringen eine Auszeichnung."
        },
        "ES": {
            "title": "Cálculo rápido",
            "body": "Resuelve cada operación de cabeza. Escribe el resultado con las teclas " +
                "numéricas y pulsa Intro, o haz clic en el teclado y en OK. La tecla de " +
                "retroceso borra una cifra.\n\nEl nivel 1 suma números pequeños. Los niveles más " +
                "altos traen más operaciones, números más grandes, restas, tablas de " +
                "multiplicar y operaciones con tres números.\n\nPremio: cada respuesta correcta " +
                "da puntos, y el tiempo que sobra añade un bonus. Acierta unas ocho operaciones " +
                "de cada diez con la mitad del tiempo de sobra para ganar un premio."
        }
    })
    function tr(key) {
        var code = typeof language === "string" ? language : "";
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#dcebfa" }
    }

    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 16
        Text {
            text: tr("title")
            color: ink
            font { pixelSize: 34; bold: true; family: "DejaVu Sans" }
        }
        Rectangle {
            width: 300; height: 80; radius: 20
            color: "white"; border.color: "#a9cbec"; border.width: 2
            Text {
                id: demo
                anchors.centerIn: parent
                property int step: 0
                text: "7 + 5 = " + ["?", "1", "12", "12 ✓"][step]
                color: step === 3 ? "#23944e" : ink
                font { pixelSize: 36; bold: true; family: "DejaVu Sans" }
                Timer {
                    interval: 700; running: true; repeat: true
                    onTriggered: demo.step = (demo.step + 1) % 4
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
