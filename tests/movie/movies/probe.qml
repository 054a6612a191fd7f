// A game movie for tests: answers the host's messages in every value type and calls the host
// back on request.
import QtQuick

Rectangle {
    id: movie
    color: "white"

    property int messages: 0

    // The movie's own call to the host, as a game makes it from a key or a timer.
    function callOut(name, first, second) {
        return ExternalInterface.call(name, first, second);
    }

    function message(cmd, info1, info2) {
        messages++;
        switch (cmd) {
        case "echo":
            return cmd + "|" + info1 + "|" + info2;
        case "score":
            return 150;
        case "half":
            return 12.5;
        case "nothing":
            return;
        case "null":
            return null;
        case "yes":
            return true;
        case "list":
            return [1, "a", [false]];
        case "record":
            return { level: 2, name: "x<y" };
        case "cycle": {
            var self = { name: "loop" };
            self.self = self;
            return self;
        }
        case "lattice": {
            var node = { leaf: 1 };
            for (var i = 0; i < 60; i++)
                node = { left: node, right: node };
            return node;
        }
        case "ask":
            // Calls the host while the host's own call is still running.
            return "asked:" + ExternalInterface.call(info1, info2);
        }
        return "unknown:" + cmd;
    }

    Component.onCompleted: {
        ExternalInterface.addCallback("Message", message);
        ExternalInterface.addCallback("types", function () {
            var names = [];
            for (var i = 0; i < arguments.length; i++)
                names.push(arguments[i] === null ? "null" : typeof arguments[i]);
            return names.join(",") + "|" + Array.prototype.join.call(arguments, ",");
        });
        ExternalInterface.call("loaded", "probe");
    }
}
