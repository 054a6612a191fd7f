// Instructions for Bubble Pop, with three bubbles that pop in order.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Bubble Pop",
            "body": "Pop the drifting bubbles in number order, smallest first. Click a bubble, or " +
                "type its number (press Enter when another number begins the same way, like 1 " +
                "and 12). A wrong bubble costs two points. Two waves of bubbles make a " +
                "game.\n\nHigher levels bring more and faster bubbles, numbers with gaps between " +
                "them, and at level 4 the order turns round: biggest first.\n\nAward: every " +
                "bubble popped in order scores points, and time left over adds a bonus. Pop " +
                "both waves without many slips to earn an award."
        },
        "FR": {
            "title": "Éclate-bulles",
            "body": "Éclatez les bulles qui flottent dans l’ordre des nombres, la plus petite " +
                "d’abord. Cliquez sur une bulle ou tapez son nombre (appuyez sur Entrée quand " +
                "un autre nombre commence de la même façon, comme 1 et 12). Une mauvaise bulle " +
                "coûte deux points. Une partie compte deux vagues de bulles.\n\nLes niveaux " +
                "suivants apportent des bulles plus nombreuses et plus rapides, des nombres " +
                "avec des écarts, et au niveau 4 l’ordre s’inverse : la plus grande " +
                "d’abord.\n\nRécompense : chaque bulle éclatée dans l’ordre rapporte des points, " +
                "et le temps restant ajoute un bonus. Éclatez les deux vagues sans trop " +
                "d’erreurs pour gagner une récompense."
        },
        "DE": {
            "title": "Blasenplatzen",
            "body": "Lassen Sie die treibenden Blasen in der Reihenfolge ihrer Zahlen platzen, die " +
                "kleinste zuerst. Klicken Sie eine Blase an oder tippen Sie ihre Zahl (drücken " +
                "Sie die Eingabetaste, wenn eine andere Zahl gleich beginnt, wie 1 und 12). " +
                "Eine falsche Blase kostet zwei Punkte. Ein Spiel hat zwei Wellen von " +
                "Blasen.\n\nHöhere Stufen bringen mehr und schnellere Blasen, Zahlen mit Lücken " +
                "dazwischen, und auf Stufe 4 dreht sich die Reihenfolge um: die größte " +
                "zuerst.\n\nAuszeichnung: Jede Blase in der richtigen Reihenfolge bringt Punkte, " +
                "übrige Zeit gibt einen Bonus. Beide Wellen ohne viele Fehler bringen eine " +
                "Auszeichnung."
        },
        "ES": {
            "title": "Revientaburbujas",
            "body": "Revienta las burbujas que flotan en orden numérico, de la más pequeña a la más " +
                "grande. Haz clic en una burbuja o escribe su número (pulsa Intro cuando otro " +
                "número empiece igual, como 1 y 12). Una burbuja equivocada cuesta dos puntos. " +
                "Una partida tiene dos oleadas de burbujas.\n\nLos niveles más altos traen más " +
                "burbujas y más rápidas, números con huecos entre ellos, y en el nivel 4 el " +
                "orden se invierte: primero la más grande.\n\nPremio: cada burbuja reventada en " +
                "orden da puntos, y el tiempo que sobra añade un bonus. Revienta las dos " +
                "oleadas sin muchos fallos para ganar un premio."
        }
    })
    function tr(key) {
        var code = typeof language === "string" ? language : "";
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    gradient: Gradient {
        GradientStop { position: 0; color: "#eaf6ff" }
        GradientStop { position: 1; color: "#c4e9fb" }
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
            spacing: 20
            property int gone: 0
            Timer {
                interval: 700; running: true; repeat: true
                onTriggered: demo.gone = (demo.gone + 1) % 5
            }
            Repeater {
                model: [1, 2, 3]
                Rectangle {
                    width: 70; height: 70; radius: 35
                    opacity: demo.gone > index ? 0.15 : 1
                    scale: demo.gone > index ? 1.3 : 1
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    Behavior on scale { NumberAnimation { duration: 200 } }
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#bfe3ff" }
                        GradientStop { position: 1; color: "#5cb0ff" }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: modelData; color: ink
                        font { pixelSize: 30; bold: true; family: "DejaVu Sans" }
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
