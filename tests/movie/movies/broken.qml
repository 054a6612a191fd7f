// A movie that does not compile.
import QtQuick

Item {
    Component.onCompleted: {
        ExternalInterface.addCallback("Message", function (cmd) { return cmd; }
    }
}
