// A movie whose script loops for ever where it is asked to: in the function the host calls, in
// a timer's handler, in the handler of a mouse click. "busy" keeps the program busy for the
// given milliseconds and returns.
import QtQuick

Rectangle {
    color: "white"

    Timer {
        id: looping
        interval: 1
        repeat: true
        onTriggered: {
            while (true) {}
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            while (true) {}
        }
    }

    Component.onCompleted: {
        ExternalInterface.addCallback("Message", function (cmd, info1) {
            switch (cmd) {
            case "loop":
                while (true) {}
            case "timer":
                looping.start();
                return "started";
            case "busy": {
                var until = Date.now() + Number(info1);
                while (Date.now() < until) {}
                return "done";
            }
            }
            return "unknown";
        });
    }
}
