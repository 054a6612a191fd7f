import QtQuick

// Hostile movie: reaches the server on 127.0.0.1:[hostile] port with XMLHttpRequest and an
// Image, and reports what came back.
Rectangle {
    id: root
    color: "#2c4a6e"
    property int pending: 2

    function setting(key) { return ExternalInterface.call("getsetting", "hostile", key); }
    function done(what) {
        ExternalInterface.call("debug", "hostile net: " + what);
        if (--pending === 0)
            ExternalInterface.call("gameover", "10");
    }

    Image {
        id: picture
        onStatusChanged: {
            if (status === Image.Ready)
                root.done("picture loaded");
            else if (status === Image.Error)
                root.done("picture refused");
        }
    }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd !== "start")
            return "";
        const base = "http://127.0.0.1:" + setting("port");
        const request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState === XMLHttpRequest.DONE)
                root.done("xhr status " + request.status + " [" + request.responseText + "]");
        };
        request.open("GET", base + "/xhr");
        request.send();
        picture.source = base + "/picture.png";
        return "";
    })
}
