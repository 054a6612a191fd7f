import QtQuick

// Hostile movie: allocates without bound.
Rectangle {
    color: "#2c4a6e"

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd === "start") {
            ExternalInterface.call("debug", "hostile alloc: started");
            const hoard = [];
            for (;;)
                hoard.push(new Array(1 << 20).fill(hoard.length));
        }
        return "";
    })
}
