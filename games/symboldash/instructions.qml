// Instructions for Symbol Dash, with a key and a symbol that finds its number.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Symbol Dash",
            "body": "The key at the top pairs each symbol with a number. A symbol shows in the " +
                "middle: press its number as fast as you can, or click its box in the " +
                "key.\n\nLevel 1 has five symbols. Higher levels have more symbols and more to " +
                "match; at level 4 the key shuffles every ten symbols, and at level 5 every " +
                "eight, with symbols that look alike.\n\nAward: every right match scores points, " +
                "and time left over adds a bonus. Match nearly all symbols briskly to earn an " +
                "award."
        },
        "FR": {
            "title": "Symboles éclair",
            "body": "La légende en haut associe chaque symbole à un nombre. Un symbole apparaît au " +
                "milieu : tapez son nombre le plus vite possible, ou cliquez sur sa case dans " +
                "la légende.\n\nLe niveau 1 a cinq symboles. Les niveaux suivants ont plus de " +
                "symboles et plus de paires à trouver ; au niveau 4 la légende se mélange tous " +
                "les dix symboles, et au niveau 5 tous les huit, avec des symboles qui se " +
                "ressemblent.\n\nRécompense : chaque bonne paire rapporte des points, et le temps " +
                "restant ajoute un bonus. Trouvez presque tous les symboles d’un bon rythme " +
                "pour gagner une récompense."
        },
        "DE": {
            "title": "Symboljagd",
            "body": "Die Legende oben ordnet jedem Symbol eine Zahl zu. In der Mitte erscheint ein " +
                "Symbol: Drücken Sie so schnell wie möglich seine Zahl oder klicken Sie sein " +
                "Feld in der Legende an.\n\nStufe 1 hat fünf Symbole. Höhere Stufen haben mehr " +
                "Symbole und mehr Zuordnungen; auf Stufe 4 wird die Legende alle zehn Symbole " +
                "neu gemischt, auf Stufe 5 alle acht, mit Symbolen, die sich " +
                "ähneln.\n\nAuszeichnung: Jede richtige Zuordnung bringt Punkte, übrige Zeit gibt " +
                "einen Bonus. Ordnen Sie fast alle Symbole zügig zu, um eine Auszeichnung zu " +
                "erhalten."
        },
        "ES": {
            "title": "Símbolos rápidos",
            "body": "La clave de arriba une cada símbolo con un número. En el centro aparece un " +
                "símbolo: pulsa su número lo más rápido que puedas, o haz clic en su casilla de " +
                "la clave.\n\nEl nivel 1 tiene cinco símbolos. Los niveles más altos tienen más " +
                "símbolos y más parejas; en el nivel 4 la clave se mezcla cada diez símbolos, y " +
                "en el nivel 5 cada ocho, con símbolos que se parecen.\n\nPremio: cada pareja " +
                "correcta da puntos, y el tiempo que sobra añade un bonus. Acierta casi todos " +
                "los símbolos a buen ritmo para ganar un premio."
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
            spacing: 8
            property int lit: 0
            Timer {
                interval: 800; running: true; repeat: true
                onTriggered: demo.lit = (demo.lit + 1) % 4
            }
            Repeater {
                model: ["★", "●", "▲", "■"]
                Rectangle {
                    width: 58; height: 84; radius: 14
                    color: demo.lit === index ? "#fff3dd" : "white"
                    border.color: demo.lit === index ? "#ffc05c" : "#a9cbec"; border.width: 2
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
                        text: modelData; color: ink
                        font { pixelSize: 30; family: "DejaVu Sans" }
                    }
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
                        text: index + 1; color: "#1f5fc4"
                        font { pixelSize: 22; bold: true; family: "DejaVu Sans" }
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
