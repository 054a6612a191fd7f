// A game movie that follows the [script] section of its GameSettings.ini: it reports every
// message it gets to the debug list, reports progress when it starts, ends itself with the
// scripted points when the scripted key is pressed and answers "score" with the scripted score.
import QtQuick

Rectangle {
    color: "#2c4a6e"

    function setting(key) {
        return ExternalInterface.call("getsetting", "script", key);
    }

    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 28
        text: "Scripted game"
    }

    Component.onCompleted: {
        ExternalInterface.addCallback("Message", function (cmd, info1, info2) {
            ExternalInterface.call("debug", "game: " + cmd + " " + info1 + " " + info2);
            if (cmd === "start") {
                ExternalInterface.call("progress", setting("progress") || "50");
                ExternalInterface.call("playsound", "*ding", "");
            } else if (cmd === "keypress" && info1 === setting("endkey")) {
                ExternalInterface.call("gameover", setting("points"));
            } else if (cmd === "score") {
                return Number(setting("score"));
            }
            return "";
        });
    }
}
