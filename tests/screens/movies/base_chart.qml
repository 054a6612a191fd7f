// A chart movie with only the calls every chart movie has (no setTexts, no setStyle): writes
// down every call it receives, one "name(argument)" a line.
import QtQuick

Rectangle {
    color: "white"

    property string log: ""

    Component.onCompleted: {
        var names = ["setMonths", "clearSeries", "setXaxis", "addSeries", "refreshChart",
                     "setButtons"];
        names.forEach(function (name) {
            ExternalInterface.addCallback(name, function () {
                var args = Array.prototype.slice.call(arguments).map(String);
                log += name + "(" + args.join(",") + ")\n";
            });
        });
    }
}
