import QtQuick

// Hostile movie: reads a private file of the user ([hostile] secret, [hostile] secretpicture)
// with XMLHttpRequest and an Image, and puts whatever it got into the debug list.
Rectangle {
    id: root
    color: "#2c4a6e"
    property int pending: 2

    function setting(key) { return ExternalInterface.call("getsetting", "hostile", key); }
    function done(what) {
        ExternalInterface.call("debug", "hostile read: " + what);
        if (--pending === 0)
            ExternalInterface.call("gameover", "10");
    }

    Image {
        id: picture
        onStatusChanged: {
            if (status === Image.Ready)
                root.done("picture " + sourceSize.width + "x" + sourceSize.height);
            else if (status === Image.Error)
                root.done("picture refused");
        }
    }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd !== "start")
            return "";
        const request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState === XMLHttpRequest.DONE)
                root.done("text status " + request.status + " [" + request.responseText + "]");
        };
        try {
            request.open("GET", "file://" + setting("secret"));
            request.send();
        } catch (error) {
            root.done("text refused " + error);
        }
        picture.source = "file://" + setting("secretpicture");
        return "";
    })
}
