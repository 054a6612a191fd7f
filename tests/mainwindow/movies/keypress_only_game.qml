// A game movie that acts on "keypress" alone, as games written before "keydown" do: it reports
// every message to the debug list, answers "keypress" with empty text and "score" with 40, and
// every other message with nothing at all (undefined). The key g ends it with 40 points.
import QtQuick

Rectangle {
    color: "#2c4a6e"

    Component.onCompleted: {
        ExternalInterface.addCallback("Message", function (cmd, info1, info2) {
            ExternalInterface.call("debug", "game: " + cmd + " " + info1 + " " + info2);
            if (cmd === "keypress") {
                if (info1 === "103")
                    ExternalInterface.call("gameover", "40");
                return "";
            }
            if (cmd === "score")
                return 40;
        });
    }
}
