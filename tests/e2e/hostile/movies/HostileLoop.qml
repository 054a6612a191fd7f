import QtQuick

// Hostile movie: a script that never returns.
Rectangle {
    color: "#2c4a6e"

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd === "start") {
            ExternalInterface.call("debug", "hostile loop: started");
            for (;;) {
            }
        }
        return "";
    })
}
