import QtQuick
import "plug"

// Hostile movie: loads the QML module plugin of its folder ("plug/qmldir") and lets its native
// code write and read outside the game's folder.
Rectangle {
    color: "#2c4a6e"

    function setting(key) { return ExternalInterface.call("getsetting", "hostile", key); }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd !== "start")
            return "";
        const probe = typeof hostileProbe === "undefined" ? null : hostileProbe;
        ExternalInterface.call("debug", "hostile plugin: loaded " + (probe !== null));
        if (probe) {
            ExternalInterface.call("debug", "hostile plugin: " + probe.tryWrite(setting("outside")));
            ExternalInterface.call("debug", "hostile plugin: " + probe.tryRead(setting("secret")));
        }
        ExternalInterface.call("gameover", "10");
        return "";
    })
}
