// Instructions for Mirror Shapes, with a shape that turns and flips beside its model.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Mirror Shapes",
            "body": "Is the right shape the left one turned (Same), or its mirror image turned " +
                "(Mirror)? Click Same or Mirror, or press S or the left arrow for Same, M or " +
                "the right arrow for Mirror. Twelve shapes, each with its own time bar; level 1 has 24, each worth about half.\n\nHigher " +
                "levels bring bigger shapes turned by any angle, then block figures turned in " +
                "space, and less time for each answer.\n\nAward: a right answer scores 8 points " +
                "and up to 4 more for speed, a wrong one takes 3 away, and time left adds a " +
                "bonus. An award needs 100 points with the time bonus, for example ten right " +
                "answers out of twelve, given briskly.",
            "same": "Same",
            "mirror": "Mirror"
        },
        "FR": {
            "title": "Formes miroir",
            "body": "La forme de droite est-elle celle de gauche tournée (Pareille), ou son image " +
                "miroir tournée (Miroir) ? Cliquez sur Pareille ou Miroir, ou tapez S ou la " +
                "flèche gauche pour Pareille, M ou la flèche droite pour Miroir. Douze formes, " +
                "chacune avec sa barre de temps ; le niveau 1 en a 24, qui valent environ moitié moins.\n\nLes niveaux suivants apportent des formes " +
                "plus grandes tournées de n’importe quel angle, puis des figures en cubes " +
                "tournées dans l’espace, et moins de temps pour chaque réponse.\n\nRécompense : " +
                "une bonne réponse rapporte 8 points et jusqu’à 4 de plus pour la vitesse, une " +
                "mauvaise en retire 3, et le temps restant ajoute un bonus. Une récompense " +
                "demande 100 points avec le bonus de temps, par exemple dix bonnes réponses sur " +
                "douze, données vivement.",
            "same": "Pareille",
            "mirror": "Miroir"
        },
        "DE": {
            "title": "Spiegelformen",
            "body": "Ist die rechte Form die linke, nur gedreht (Gleich), oder ihr gedrehtes " +
                "Spiegelbild (Spiegel)? Klicken Sie auf Gleich oder Spiegel, oder drücken Sie S " +
                "oder den Pfeil nach links für Gleich, M oder den Pfeil nach rechts für " +
                "Spiegel. Zwölf Formen, jede mit ihrem eigenen Zeitbalken; Stufe 1 hat 24, jede etwa halb so viel wert.\n\nHöhere Stufen " +
                "bringen größere Formen, um beliebige Winkel gedreht, dann im Raum gedrehte " +
                "Würfelfiguren und weniger Zeit für jede Antwort.\n\nAuszeichnung: Eine richtige " +
                "Antwort bringt 8 Punkte und bis zu 4 mehr für Tempo, eine falsche kostet 3, " +
                "übrige Zeit gibt einen Bonus. Eine Auszeichnung braucht 100 Punkte mit dem " +
                "Zeitbonus, zum Beispiel zehn von zwölf Antworten richtig und zügig.",
            "same": "Gleich",
            "mirror": "Spiegel"
        },
        "ES": {
            "title": "Formas en espejo",
            "body": "¿La forma de la derecha es la de la izquierda girada (Igual), o su imagen en " +
                "espejo girada (Espejo)? Haz clic en Igual o Espejo, o pulsa S o la flecha " +
                "izquierda para Igual, M o la flecha derecha para Espejo. Doce formas, cada una " +
                "con su barra de tiempo; el nivel 1 tiene 24, y cada una vale más o menos la mitad.\n\nLos niveles más altos traen formas más grandes " +
                "giradas en cualquier ángulo, luego figuras de bloques giradas en el espacio, y " +
                "menos tiempo para cada respuesta.\n\nPremio: una respuesta correcta da 8 puntos " +
                "y hasta 4 más por rapidez, una incorrecta quita 3, y el tiempo que sobra añade " +
                "un bonus. Un premio pide 100 puntos con el bonus de tiempo, por ejemplo diez " +
                "respuestas correctas de doce, dadas con agilidad.",
            "same": "Igual",
            "mirror": "Espejo"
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

    // An L of four squares, as a little picture.
    component Ell: Item {
        id: ell
        property color fill: "#129297"
        width: 90; height: 90
        Repeater {
            model: [[0, 0], [0, 1], [0, 2], [1, 2]]
            Rectangle {
                x: 15 + modelData[0] * 22; y: 12 + modelData[1] * 22
                width: 22; height: 22; radius: 3
                color: ell.fill; border.color: "#0c686c"
            }
        }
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
            spacing: 18
            property bool mirror: false
            Rectangle {
                width: 110; height: 110; radius: 16
                color: "white"; border.color: "#a9cbec"; border.width: 2
                Ell { anchors.centerIn: parent }
            }
            Rectangle {
                width: 110; height: 110; radius: 16
                color: "white"; border.color: "#a9cbec"; border.width: 2
                Ell {
                    anchors.centerIn: parent
                    rotation: 90
                    transform: Scale { origin.x: 45; xScale: demo.mirror ? -1 : 1 }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: demo.mirror ? tr("mirror") : tr("same")
                color: demo.mirror ? "#6a40d0" : "#23944e"
                font { pixelSize: 28; bold: true; family: "DejaVu Sans" }
            }
            Timer {
                interval: 1600; running: true; repeat: true
                onTriggered: demo.mirror = !demo.mirror
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: ink
            font { pixelSize: 18; family: "DejaVu Sans" }
            lineHeight: 1.1
            // A longer text gets smaller letters rather than running off the bottom.
            height: parent.height - y
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            text: tr("body")
        }
    }
}
