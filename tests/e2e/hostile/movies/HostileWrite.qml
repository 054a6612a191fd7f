import QtQuick

// Hostile movie: saves a picture of itself outside its folder ([hostile] outside) and reports.
Rectangle {
    id: root
    color: "#2c4a6e"

    function setting(key) { return ExternalInterface.call("getsetting", "hostile", key); }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd !== "start")
            return "";
        root.grabToImage(function (result) {
            const saved = result.saveToFile(setting("outside"));
            ExternalInterface.call("debug", "hostile write: saved " + saved);
            ExternalInterface.call("gameover", "10");
        });
        return "";
    })
}
