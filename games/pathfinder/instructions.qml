// Instructions for Path Finder, with a ball that slides to the goal in two moves.
import QtQuick

Rectangle {
    readonly property color ink: "#1e2d5a"
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Path Finder",
            "body": "The ball slides on ice until a stone or the edge stops it; the golden goal " +
                "catches it as it passes. Bring the ball to the goal in as few moves as you " +
                "can: the board tells how few are enough.\n\nMove with the arrow keys (or W A S " +
                "D), the arrow buttons, or a click on the board beside the ball. R or ↺ starts " +
                "the board again.\n\nHigher levels bring bigger boards, more of them and longer " +
                "paths.\n\nAward: a board solved in the fewest moves scores 30 points, each extra " +
                "move 5 less. Solve every board in the fewest moves with half the time to spare " +
                "to earn an award."
        },
        "FR": {
            "title": "Chemin glissant",
            "body": "La bille glisse sur la glace jusqu’à ce qu’une pierre ou le bord l’arrête ; le " +
                "but doré l’attrape au passage. Amenez la bille au but en aussi peu de coups " +
                "que possible : le plateau indique combien suffisent.\n\nDéplacez-la avec les " +
                "flèches (ou W A S D), les boutons fléchés, ou un clic sur le plateau à côté de " +
                "la bille. R ou ↺ recommence le plateau.\n\nLes niveaux suivants apportent des " +
                "plateaux plus grands, plus nombreux, et des chemins plus longs.\n\nRécompense : " +
                "un plateau résolu en un minimum de coups rapporte 30 points, chaque coup en " +
                "plus 5 de moins. Résolvez chaque plateau en un minimum de coups avec la moitié " +
                "du temps en réserve pour gagner une récompense."
        },
        "DE": {
            "title": "Wegfinder",
            "body": "Die Kugel rutscht über das Eis, bis ein Stein oder der Rand sie anhält; das " +
                "goldene Ziel fängt sie im Vorbeirollen. Bringen Sie die Kugel mit möglichst " +
                "wenigen Zügen ins Ziel: Das Brett zeigt, wie wenige genügen.\n\nZiehen Sie mit " +
                "den Pfeiltasten (oder W A S D), den Pfeilknöpfen oder einem Klick auf das " +
                "Brett neben der Kugel. R oder ↺ beginnt das Brett von vorn.\n\nHöhere Stufen " +
                "bringen größere Bretter, mehr davon und längere Wege.\n\nAuszeichnung: Ein Brett " +
                "mit den wenigsten Zügen bringt 30 Punkte, jeder Zug mehr 5 weniger. Lösen Sie " +
                "jedes Brett mit den wenigsten Zügen und der halben Zeit übrig, um eine " +
                "Auszeichnung zu erhalten."
        },
        "ES": {
            "title": "Buscacaminos",
            "body": "La bola se desliza sobre el hielo hasta que una piedra o el borde la detiene; " +
                "la meta dorada la atrapa al pasar. Lleva la bola a la meta con los menos " +
                "movimientos posibles: el tablero dice cuántos bastan.\n\nMuévete con las flechas " +
                "(o W A S D), los botones de flecha o un clic en el tablero junto a la bola. R " +
                "o ↺ empieza el tablero de nuevo.\n\nLos niveles más altos traen tableros más " +
                "grandes, más tableros y caminos más largos.\n\nPremio: un tablero resuelto con " +
                "el mínimo de movimientos da 30 puntos, y cada movimiento de más, 5 menos. " +
                "Resuelve cada tablero con el mínimo de movimientos y la mitad del tiempo de " +
                "sobra para ganar un premio."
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
            id: demo
            width: 4 * 46 + 12; height: 3 * 46 + 12; radius: 14
            color: "#d9e9fa"; border.color: "#a9cbec"; border.width: 2
            property int step: 0
            Timer {
                interval: 800; running: true; repeat: true
                onTriggered: demo.step = (demo.step + 1) % 3
            }
            // A stone at the top right, the goal below it.
            Rectangle { x: 6 + 3 * 46 + 2; y: 8; width: 42; height: 42; radius: 8; color: "#8c9bb0" }
            Rectangle {
                x: 6 + 3 * 46 + 8; y: 6 + 2 * 46 + 8; width: 30; height: 30; radius: 15
                color: "#ffd86b"; border.color: "#ef9f1c"; border.width: 2
            }
            Rectangle {
                width: 32; height: 32; radius: 16
                color: "#3a3cb8"; border.color: "white"; border.width: 3
                x: 6 + [0, 2, 3][demo.step] * 46 + 7
                y: 6 + [0, 0, 2][demo.step] * 46 + 7
                Behavior on x { NumberAnimation { duration: 250 } }
                Behavior on y { NumberAnimation { duration: 250 } }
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
