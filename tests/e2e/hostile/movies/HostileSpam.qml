import QtQuick

// Hostile movie: starts a looping sound, then floods the host with sounds, pictures and debug
// lines (400 calls of each kind), and ends with the loop sound still running.
Rectangle {
    id: root
    color: "#2c4a6e"
    property int rounds: 0

    Timer {
        id: flood
        interval: 1
        repeat: true
        onTriggered: {
            for (let i = 0; i < 20; ++i) {
                ExternalInterface.call("playsound", "*ding", "");
                ExternalInterface.call("debug", "hostile spam " + root.rounds + "." + i);
            }
            picture.source = "image://skin/Logo?" + root.rounds;
            if (++root.rounds === 20) {
                stop();
                ExternalInterface.call("debug", "hostile spam: done");
                ExternalInterface.call("gameover", "10");
            }
        }
    }
    Image { id: picture; cache: false }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd) {
        if (cmd === "start") {
            ExternalInterface.call("playsound", "*ding", "repeat");
            flood.start();
        }
        return "";
    })
}
