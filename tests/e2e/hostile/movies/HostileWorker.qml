import QtQuick

// Hostile movie: a WorkerScript that never returns; the movie itself goes on and ends.
Rectangle {
    color: "#2c4a6e"

    WorkerScript {
        id: worker
        source: "spin.mjs"
    }
    Timer {
        id: end
        interval: 1000
        onTriggered: {
            ExternalInterface.call("debug", "hostile worker: still answering");
            ExternalInterface.call("gameover", "10");
        }
    }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd === "start") {
            worker.sendMessage({});
            end.start();
        }
        return "";
    })
}
