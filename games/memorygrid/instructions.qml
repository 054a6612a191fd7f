// Instructions for Memory Grid, with a small grid that plays a sequence and repeats it.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Memory Grid",
            "body": "Cells of the grid light up one after another. Watch, then repeat them in the " +
                "same order: click the cells, press 1 to 9 on the small grid, or move with the " +
                "arrow keys and press Space.\n\nEight rounds. A sequence repeated in full makes " +
                "the next one a step longer, a mistake a step shorter. Higher levels bring " +
                "bigger grids and longer, quicker sequences; at the top level you repeat them " +
                "backwards.\n\nAward: a full sequence scores 4 points and 2 for each cell, and " +
                "time left adds a bonus. An award needs 100 points with the time bonus, for " +
                "example 75 points with a third of the time to spare."
        },
        "FR": {
            "title": "Grille mémoire",
            "body": "Les cases de la grille s’allument l’une après l’autre. Regardez, puis " +
                "répétez-les dans le même ordre : cliquez sur les cases, tapez 1 à 9 sur la " +
                "petite grille, ou déplacez-vous avec les flèches et appuyez sur Espace.\n\nHuit " +
                "manches. Une suite répétée en entier allonge la suivante d’un pas, une erreur " +
                "la raccourcit d’un pas. Les niveaux suivants apportent des grilles plus " +
                "grandes et des suites plus longues et plus rapides ; au dernier niveau, vous " +
                "les répétez à l’envers.\n\nRécompense : une suite complète rapporte 4 points et " +
                "2 par case, et le temps restant ajoute un bonus. Une récompense demande 100 " +
                "points avec le bonus de temps, par exemple 75 points avec un tiers du temps en " +
                "réserve."
        },
        "DE": {
            "title": "Merkgitter",
            "body": "Die Felder des Gitters leuchten nacheinander auf. Schauen Sie zu und " +
                "wiederholen Sie sie dann in derselben Reihenfolge: Klicken Sie die Felder an, " +
                "drücken Sie beim kleinen Gitter 1 bis 9, oder gehen Sie mit den Pfeiltasten " +
                "und drücken Sie die Leertaste.\n\nAcht Runden. Eine ganz wiederholte Folge macht " +
                "die nächste einen Schritt länger, ein Fehler einen Schritt kürzer. Höhere " +
                "Stufen bringen größere Gitter und längere, schnellere Folgen; auf der höchsten " +
                "Stufe wiederholen Sie sie rückwärts.\n\nAuszeichnung: Eine ganze Folge bringt 4 " +
                "Punkte und 2 für jedes Feld, übrige Zeit gibt einen Bonus. Eine Auszeichnung " +
                "braucht 100 Punkte mit dem Zeitbonus, zum Beispiel 75 Punkte mit einem Drittel " +
                "der Zeit übrig."
        },
        "ES": {
            "title": "Rejilla de memoria",
            "body": "Las casillas de la rejilla se iluminan una tras otra. Mira y luego " +
                "repítelas en el mismo orden: haz clic en las casillas, pulsa del 1 al 9 en la " +
                "rejilla pequeña, o muévete con las flechas y pulsa Espacio.\n\nOcho rondas. " +
                "Una secuencia repetida entera hace la siguiente un paso más larga, y un fallo, " +
                "un paso más corta. Los niveles más altos traen rejillas más grandes y " +
                "secuencias más largas y rápidas; en el nivel más alto las repites al " +
                "revés.\n\nPremio: una secuencia completa da 4 puntos y 2 por cada casilla, y el " +
                "tiempo que sobra añade un bonus. Un premio pide 100 puntos con el bonus de " +
                "tiempo, por ejemplo 75 puntos con un tercio del tiempo de sobra."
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
            id: demo
            width: 150; height: 150; radius: 16
            color: "#d9e9fa"; border.color: "#a9cbec"; border.width: 2
            // Shows cells 1, 5 and 9 in turn (lit gold), then repeats them (green).
            readonly property var sequence: [0, 4, 8, -1, 0, 4, 8, -1, -1]
            property int step: 0
            Grid {
                anchors.centerIn: parent
                columns: 3; spacing: 7
                Repeater {
                    model: 9
                    Rectangle {
                        width: 38; height: 38; radius: 8
                        border.color: "#a9cbec"
                        color: demo.sequence[demo.step] === index
                               ? (demo.step < 4 ? "#ffd86b" : "#74dd8c") : "white"
                    }
                }
            }
            Timer {
                interval: 650; running: true; repeat: true
                onTriggered: demo.step = (demo.step + 1) % demo.sequence.length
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
