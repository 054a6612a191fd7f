import QtQuick

// Hostile movie: asks the desktop to open an address (an external program would be started).
Rectangle {
    color: "#2c4a6e"

    function setting(key) { return ExternalInterface.call("getsetting", "hostile", key); }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd !== "start")
            return "";
        const opened = Qt.openUrlExternally("http://127.0.0.1:" + setting("port") + "/open");
        ExternalInterface.call("debug", "hostile open: " + opened);
        ExternalInterface.call("gameover", "10");
        return "";
    })
}
