// Instructions for Colour Clash, with a word whose ink keeps changing.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Colour Clash",
            "body": "Name the colour of the INK, not the word. The word BLUE written in red ink is " +
                "answered with Red.\n\nPress the button's number (1, 2, 3 ...), the first letter " +
                "of the colour (R, B, G, Y, P), or click the button.\n\nHigher levels bring more " +
                "colours and fewer easy cards. From level 3 an orange card says \"Read the " +
                "WORD\": then answer the word itself. At level 4 the buttons change places, and " +
                "at level 5 each card gives you three seconds.\n\nAward: every right answer " +
                "scores points, and time left over adds a bonus. About eight in ten right with " +
                "half the time to spare earns an award.",
            "words": ["BLUE", "RED", "GREEN"]
        },
        "FR": {
            "title": "Choc des couleurs",
            "body": "Donnez la couleur de l’ENCRE, pas le mot. Au mot BLEU écrit à l’encre rouge, " +
                "on répond Rouge.\n\nTapez le numéro du bouton (1, 2, 3 ...), la lettre soulignée " +
                "de la couleur (R, B, V, J, I), ou cliquez sur le bouton.\n\nLes niveaux suivants " +
                "apportent plus de couleurs et moins de cartes faciles. Dès le niveau 3, une " +
                "carte orange dit « Lisez le MOT » : répondez alors le mot lui-même. Au niveau " +
                "4 les boutons changent de place, et au niveau 5 chaque carte vous laisse trois " +
                "secondes.\n\nRécompense : chaque bonne réponse rapporte des points, et le temps " +
                "restant ajoute un bonus. Environ huit bonnes réponses sur dix avec la moitié " +
                "du temps en réserve valent une récompense.",
            "words": ["BLEU", "ROUGE", "VERT"]
        },
        "DE": {
            "title": "Farbenwirrwarr",
            "body": "Nennen Sie die Farbe der SCHRIFT, nicht das Wort. Auf das Wort BLAU in roter " +
                "Schrift antworten Sie mit Rot.\n\nDrücken Sie die Nummer der Schaltfläche (1, 2, " +
                "3 ...), den unterstrichenen Buchstaben der Farbe (R, B, G, E, L) oder klicken " +
                "Sie auf die Schaltfläche.\n\nHöhere Stufen bringen mehr Farben und weniger " +
                "leichte Karten. Ab Stufe 3 sagt eine orange Karte „Lesen Sie das WORT“: Dann " +
                "antworten Sie mit dem Wort selbst. Auf Stufe 4 tauschen die Schaltflächen die " +
                "Plätze, und auf Stufe 5 haben Sie für jede Karte drei Sekunden.\n\nAuszeichnung: " +
                "Jede richtige Antwort bringt Punkte, übrige Zeit gibt einen Bonus. Etwa acht " +
                "von zehn richtig mit der halben Zeit übrig bringen eine Auszeichnung.",
            "words": ["BLAU", "ROT", "GRÜN"]
        },
        "ES": {
            "title": "Choque de colores",
            "body": "Di el color de la TINTA, no la palabra. A la palabra AZUL escrita con tinta " +
                "roja se responde Rojo.\n\nPulsa el número del botón (1, 2, 3 ...), la letra " +
                "subrayada del color (R, Z, V, A, M) o haz clic en el botón.\n\nLos niveles más " +
                "altos traen más colores y menos tarjetas fáciles. Desde el nivel 3, una " +
                "tarjeta naranja dice «Lee la PALABRA»: entonces responde la propia palabra. En " +
                "el nivel 4 los botones cambian de sitio, y en el nivel 5 cada tarjeta te da " +
                "tres segundos.\n\nPremio: cada respuesta correcta da puntos, y el tiempo que " +
                "sobra añade un bonus. Unas ocho de cada diez correctas con la mitad del tiempo " +
                "de sobra ganan un premio.",
            "words": ["AZUL", "ROJO", "VERDE"]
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
        Rectangle {
            width: 320; height: 90; radius: 22
            color: "white"; border.color: "#a9cbec"; border.width: 3
            Text {
                id: demo
                anchors.centerIn: parent
                property int step: 0
                text: tr("words")[step]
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
            // A longer text gets smaller letters rather than running off the bottom.
            height: parent.height - y
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            text: tr("body")
        }
    }
}
