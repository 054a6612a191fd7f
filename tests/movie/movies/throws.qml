// A movie whose functions throw, and whose start-up throws after registering them.
import QtQuick

Item {
    Component.onCompleted: {
        ExternalInterface.addCallback("Message", function (cmd) {
            throw new Error("no move for " + cmd);
        });
        ExternalInterface.addCallback("plain", function () {
            throw "plain text";
        });
        ExternalInterface.addCallback("nonsense", function () {
            throw { toString: function () { throw new Error("again"); } };
        });
        null.start();
    }
}
