// A game movie that stops responding: the key l (code 108) sends it into an endless loop
// inside the host's "keypress" message. It answers "score" with 33 until then.
import QtQuick

Rectangle {
    color: "#6e2c4a"

    Component.onCompleted: {
        ExternalInterface.addCallback("Message", function (cmd, info1) {
            if (cmd === "keypress" && info1 === "108") {
                while (true) {}
            }
            return cmd === "score" ? 33 : "";
        });
    }
}
