// The progress chart: the points of each day of a 15-day window as smooth lines with a dot on
// every day that has a result, over a value scale of round numbers.
//
// The host calls (every argument is text, lists joined with "|"):
//   setMonths(names)   the twelve month abbreviations, January first
//   setTexts(texts)    the empty chart's text, the value axis' title, the daily test's legend
//   setStyle(pairs)    key=value pairs: background, text, grid, series0 ... series5 (#rrggbb),
//                      font (a face name); an empty value keeps the chart's own
//   clearSeries()      forgets the series
//   setXaxis(days)     the window's days as day numbers (whole days from 1 January 2000)
//   addSeries(values)  one series, one value per day from the first day on; 0 is a day
//                      without a result. One series is the daily test; five are levels 1 to 5.
//   refreshChart()     draws
//   setButtons(labels) the level buttons; each shows or hides its level's line
import QtQuick

Item {
    id: chart

    width: 628
    height: 554

    // What the host sent.
    property var months: ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
        "Nov", "Dec"]
    property var days: []
    property var series: []
    property var labels: []
    property var hidden: ({}) // series index -> true while its button hides it
    property string emptyText: "No results yet"
    property string axisTitle: ""
    property string dailyLabel: ""

    // Looks.
    property color background: "#ffffff"
    property color ink: "#1e2d5a"
    property color gridColour: Qt.rgba(ink.r, ink.g, ink.b, 0.13)
    property bool ownGrid: false
    property var colours: ["#2f7fc1", "#2f7fc1", "#e07b39", "#3c9d5d", "#c4486f", "#7a5cc4"]
    property string face: "DejaVu Sans"

    // The drawing's plan, worked out on every refresh.
    readonly property int plotLeft: 70
    readonly property int plotRight: width - 30
    readonly property int plotTop: 70
    readonly property int plotBottom: height - 62
    property var valueScale: ({ top: 100, step: 20 })
    property bool hasData: false
    property var dots: [] // {x, y, value, day, series} of every dot drawn, for the pointer

    // A colour (a colour value or "#rrggbb" text) as CSS text with the given opacity.
    function rgbaOf(colour, alpha) {
        var r, g, b;
        if (typeof colour === "string") {
            var hex = colour.charAt(0) === "#" ? colour.slice(colour.length === 9 ? 3 : 1) : "000000";
            r = parseInt(hex.slice(0, 2), 16) / 255;
            g = parseInt(hex.slice(2, 4), 16) / 255;
            b = parseInt(hex.slice(4, 6), 16) / 255;
        } else {
            r = colour.r;
            g = colour.g;
            b = colour.b;
        }
        return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255)
            + "," + alpha + ")";
    }
    function colourOf(index) {
        return series.length === 1 ? colours[0] : colours[(index + 1) % colours.length];
    }
    function labelOf(index) {
        if (index < labels.length)
            return labels[index];
        return series.length === 1 ? dailyLabel : "";
    }
    function isShown(index) {
        return hidden[index] !== true;
    }
    function splitList(text) {
        var value = String(text === undefined || text === null ? "" : text);
        return value.length === 0 ? [] : value.split("|");
    }
    function dateOf(dayNumber) {
        return new Date(Date.UTC(2000, 0, 1) + dayNumber * 86400000);
    }
    function formatValue(value) {
        var rounded = Math.round(value);
        var text = String(Math.abs(rounded));
        var grouped = "";
        while (text.length > 3) {
            grouped = "\u2009" + text.slice(-3) + grouped;
            text = text.slice(0, -3);
        }
        return (rounded < 0 ? "-" : "") + text + grouped;
    }
    function dayText(dayNumber) {
        var date = dateOf(dayNumber);
        return date.getUTCDate() + " " + (months[date.getUTCMonth()] || "");
    }

    // A scale of round steps (1, 2, 2.5 or 5 times a power of ten) reaching above max.
    function niceScale(max) {
        if (!(max > 0))
            return { top: 100, step: 20 };
        var rough = max / 6;
        var magnitude = Math.pow(10, Math.floor(Math.log(rough) / Math.LN10));
        var normal = rough / magnitude;
        var step = (normal <= 1 ? 1 : normal <= 2 ? 2 : normal <= 2.5 ? 2.5 : normal <= 5 ? 5 : 10)
            * magnitude;
        step = Math.max(step, 1);
        if (step !== Math.round(step))
            step = Math.ceil(step);
        var top = Math.ceil(max / step) * step;
        if (top - max < step * 0.05)
            top += step; // room above the highest dot
        return { top: top, step: step };
    }

    function xOf(index) {
        var slot = (plotRight - plotLeft) / Math.max(days.length, 1);
        return plotLeft + slot * (index + 0.5);
    }
    function yOf(value) {
        return plotBottom - (plotBottom - plotTop) * value / valueScale.top;
    }

    function refresh() {
        var any = false;
        var maxAll = 0;
        var maxShown = 0;
        for (var s = 0; s < series.length; ++s) {
            for (var i = 0; i < series[s].length && i < days.length; ++i) {
                var v = series[s][i];
                if (v > 0) {
                    any = true;
                    maxAll = Math.max(maxAll, v);
                    if (isShown(s))
                        maxShown = Math.max(maxShown, v);
                }
            }
        }
        hasData = any;
        valueScale = niceScale(maxShown > 0 ? maxShown : maxAll);
        tip.visible = false;
        canvas.requestPaint();
    }

    Component.onCompleted: {
        ExternalInterface.addCallback("setMonths", function (text) {
            var names = splitList(text);
            if (names.length === 12)
                months = names;
        });
        ExternalInterface.addCallback("setTexts", function (text) {
            var parts = String(text === undefined ? "" : text).split("|");
            if (parts.length > 0 && parts[0].length > 0)
                emptyText = parts[0];
            axisTitle = parts.length > 1 ? parts[1] : "";
            dailyLabel = parts.length > 2 ? parts[2] : "";
        });
        ExternalInterface.addCallback("setStyle", function (text) {
            var pairs = splitList(text);
            var palette = colours.slice();
            for (var i = 0; i < pairs.length; ++i) {
                var at = pairs[i].indexOf("=");
                if (at < 0)
                    continue;
                var key = pairs[i].slice(0, at);
                var value = pairs[i].slice(at + 1);
                if (value.length === 0)
                    continue;
                if (key === "background")
                    background = value;
                else if (key === "text")
                    ink = value;
                else if (key === "grid") {
                    gridColour = value;
                    ownGrid = true;
                } else if (key === "font")
                    face = value;
                else if (key.indexOf("series") === 0) {
                    var n = parseInt(key.slice(6));
                    if (n >= 0 && n < palette.length)
                        palette[n] = value;
                }
            }
            if (!ownGrid)
                gridColour = Qt.rgba(ink.r, ink.g, ink.b, 0.13);
            colours = palette;
            refresh();
        });
        ExternalInterface.addCallback("clearSeries", function () {
            series = [];
        });
        ExternalInterface.addCallback("setXaxis", function (text) {
            days = splitList(text).map(function (d) { return parseInt(d); });
        });
        ExternalInterface.addCallback("addSeries", function (text) {
            var values = splitList(text).map(function (v) {
                var n = Number(v);
                return isFinite(n) ? n : 0;
            });
            var all = series.slice();
            all.push(values);
            series = all;
        });
        ExternalInterface.addCallback("refreshChart", function () {
            refresh();
        });
        ExternalInterface.addCallback("setButtons", function (text) {
            labels = splitList(text);
            hidden = ({});
            refresh();
        });
    }

    // The card the chart is drawn on.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: 14
        color: chart.background
        opacity: 0.95
        border.color: Qt.rgba(chart.ink.r, chart.ink.g, chart.ink.b, 0.12)
        border.width: 1
    }

    Canvas {
        id: canvas
        anchors.fill: parent

        function monotonePath(ctx, points) {
            // A smooth line through the points that never bends above or below its neighbours
            // (monotone cubic interpolation).
            var n = points.length;
            var slopes = [];
            var tangents = [];
            for (var i = 0; i < n - 1; ++i)
                slopes.push((points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x));
            tangents.push(slopes[0]);
            for (i = 1; i < n - 1; ++i)
                tangents.push(slopes[i - 1] * slopes[i] <= 0 ? 0 : (slopes[i - 1] + slopes[i]) / 2);
            tangents.push(slopes[n - 2]);
            for (i = 0; i < n - 1; ++i) {
                if (slopes[i] === 0) {
                    tangents[i] = 0;
                    tangents[i + 1] = 0;
                    continue;
                }
                var a = tangents[i] / slopes[i];
                var b = tangents[i + 1] / slopes[i];
                var h = a * a + b * b;
                if (h > 9) {
                    var t = 3 / Math.sqrt(h);
                    tangents[i] = t * a * slopes[i];
                    tangents[i + 1] = t * b * slopes[i];
                }
            }
            ctx.moveTo(points[0].x, points[0].y);
            for (i = 0; i < n - 1; ++i) {
                var dx = (points[i + 1].x - points[i].x) / 3;
                ctx.bezierCurveTo(points[i].x + dx, points[i].y + tangents[i] * dx,
                                  points[i + 1].x - dx, points[i + 1].y - tangents[i + 1] * dx,
                                  points[i + 1].x, points[i + 1].y);
            }
        }

        onPaint: {
            var ctx = getContext("2d");
            ctx.reset();
            ctx.clearRect(0, 0, width, height);
            var ink = chart.ink;
            var left = chart.plotLeft, right = chart.plotRight;
            var top = chart.plotTop, bottom = chart.plotBottom;
            var count = chart.days.length;
            var slot = (right - left) / Math.max(count, 1);

            // Weekends as light bands, a month's first day as a dashed line.
            for (var i = 0; i < count; ++i) {
                var date = chart.dateOf(chart.days[i]);
                var weekday = date.getUTCDay();
                if (weekday === 0 || weekday === 6) {
                    ctx.fillStyle = chart.rgbaOf(ink, 0.035);
                    ctx.fillRect(left + slot * i, top, slot, bottom - top);
                }
            }

            // Value gridlines and their numbers.
            ctx.lineWidth = 1;
            ctx.font = "11px \"" + chart.face + "\"";
            ctx.textAlign = "right";
            ctx.textBaseline = "middle";
            for (var value = 0; value <= chart.valueScale.top + 0.001; value += chart.valueScale.step) {
                var y = Math.round(chart.yOf(value)) + 0.5;
                ctx.strokeStyle = value === 0 ? chart.rgbaOf(ink, 0.45)
                                              : chart.rgbaOf(chart.gridColour, chart.gridColour.a);
                ctx.beginPath();
                ctx.moveTo(left, y);
                ctx.lineTo(right, y);
                ctx.stroke();
                if (chart.hasData) {
                    ctx.fillStyle = chart.rgbaOf(ink, 0.75);
                    ctx.fillText(chart.formatValue(value), left - 10, y);
                }
            }
            if (chart.hasData && chart.axisTitle.length > 0) {
                ctx.font = "bold 11px \"" + chart.face + "\"";
                ctx.textAlign = "left";
                ctx.textBaseline = "alphabetic";
                ctx.fillStyle = chart.rgbaOf(ink, 0.75);
                ctx.fillText(chart.axisTitle, 22, top - 16);
            }

            // Days: the day of the month, and the month's name under its first day and under
            // the window's first day.
            ctx.textAlign = "center";
            ctx.textBaseline = "top";
            for (i = 0; i < count; ++i) {
                date = chart.dateOf(chart.days[i]);
                var x = left + slot * (i + 0.5);
                ctx.strokeStyle = chart.rgbaOf(ink, 0.45);
                ctx.beginPath();
                ctx.moveTo(Math.round(x) + 0.5, bottom);
                ctx.lineTo(Math.round(x) + 0.5, bottom + 4);
                ctx.stroke();
                ctx.font = "12px \"" + chart.face + "\"";
                ctx.fillStyle = chart.rgbaOf(ink, 0.85);
                ctx.fillText(String(date.getUTCDate()), x, bottom + 8);
                var monthStart = date.getUTCDate() === 1;
                if (i === 0 || monthStart) {
                    ctx.font = "bold 11px \"" + chart.face + "\"";
                    ctx.fillStyle = chart.rgbaOf(ink, 1);
                    ctx.fillText(chart.months[date.getUTCMonth()] || "", x, bottom + 25);
                }
                if (monthStart && i > 0) {
                    var edge = Math.round(left + slot * i) + 0.5;
                    ctx.strokeStyle = chart.rgbaOf(ink, 0.3);
                    ctx.beginPath();
                    for (var d = top; d < bottom; d += 6) {
                        ctx.moveTo(edge, d);
                        ctx.lineTo(edge, Math.min(d + 3, bottom));
                    }
                    ctx.stroke();
                }
            }

            // The lines: days without a result (0) are stepped over.
            var dots = [];
            var shownCount = 0;
            for (var s = 0; s < chart.series.length; ++s)
                if (chart.isShown(s) && chart.series[s].some(function (v) { return v > 0; }))
                    ++shownCount;
            for (s = 0; s < chart.series.length; ++s) {
                if (!chart.isShown(s))
                    continue;
                var points = [];
                var values = chart.series[s];
                for (i = 0; i < values.length && i < count; ++i)
                    if (values[i] > 0)
                        points.push({ x: chart.xOf(i), y: chart.yOf(values[i]), value: values[i],
                                      day: chart.days[i], series: s });
                if (points.length === 0)
                    continue;
                var colour = chart.colourOf(s);
                if (points.length > 1) {
                    if (shownCount === 1) {
                        // A single line gets a soft wash below it.
                        var wash = ctx.createLinearGradient(0, top, 0, bottom);
                        wash.addColorStop(0, chart.rgbaOf(colour, 0.22));
                        wash.addColorStop(1, chart.rgbaOf(colour, 0.02));
                        ctx.beginPath();
                        monotonePath(ctx, points);
                        ctx.lineTo(points[points.length - 1].x, bottom);
                        ctx.lineTo(points[0].x, bottom);
                        ctx.closePath();
                        ctx.fillStyle = wash;
                        ctx.fill();
                    }
                    ctx.beginPath();
                    monotonePath(ctx, points);
                    ctx.lineWidth = 3;
                    ctx.lineJoin = "round";
                    ctx.lineCap = "round";
                    ctx.strokeStyle = colour;
                    ctx.stroke();
                }
                for (i = 0; i < points.length; ++i) {
                    ctx.beginPath();
                    ctx.arc(points[i].x, points[i].y, 5, 0, Math.PI * 2);
                    ctx.fillStyle = colour;
                    ctx.fill();
                    ctx.lineWidth = 2;
                    ctx.strokeStyle = "#ffffff";
                    ctx.stroke();
                    dots.push(points[i]);
                }
            }
            chart.dots = dots;
        }
    }

    // The empty chart's words: the first line as a heading.
    Column {
        visible: !chart.hasData
        x: chart.plotLeft + 20
        width: chart.plotRight - chart.plotLeft - 40
        anchors.verticalCenter: canvas.verticalCenter
        anchors.verticalCenterOffset: (chart.plotTop + chart.plotBottom - chart.height) / 2
        spacing: 8
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: chart.emptyText.split("\n")[0]
            color: Qt.rgba(chart.ink.r, chart.ink.g, chart.ink.b, 0.75)
            font.family: chart.face
            font.pixelSize: 20
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: chart.emptyText.split("\n").slice(1).join("\n")
            visible: text.length > 0
            color: Qt.rgba(chart.ink.r, chart.ink.g, chart.ink.b, 0.55)
            font.family: chart.face
            font.pixelSize: 14
        }
    }

    // The legend: the level buttons, or the daily test's name.
    Row {
        id: legend
        anchors.horizontalCenter: parent.horizontalCenter
        y: 22
        spacing: 8

        Repeater {
            model: chart.labels.length > 0 ? chart.labels.length
                                           : (chart.series.length === 1 && chart.dailyLabel.length
                                              > 0 ? 1 : 0)
            delegate: Rectangle {
                id: pill
                objectName: "levelButton" + index
                readonly property bool toggles: chart.labels.length > 0
                readonly property bool shown: chart.isShown(index)
                readonly property color tone: chart.colourOf(index)
                readonly property bool empty: !(index < chart.series.length
                                                 && chart.series[index].some(function (v) {
                                                     return v > 0;
                                                 }))
                height: 28
                width: caption.implicitWidth + 40
                radius: height / 2
                color: shown ? Qt.rgba(tone.r, tone.g, tone.b, hover.hovered && toggles ? 0.24 : 0.14)
                             : (hover.hovered ? Qt.rgba(chart.ink.r, chart.ink.g, chart.ink.b, 0.06)
                                              : "transparent")
                border.width: 1
                border.color: shown ? Qt.rgba(tone.r, tone.g, tone.b, 0.55)
                                    : Qt.rgba(chart.ink.r, chart.ink.g, chart.ink.b, 0.25)
                opacity: empty && shown ? 0.6 : 1

                Rectangle {
                    id: swatch
                    width: 12
                    height: 12
                    radius: 6
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    color: pill.shown ? pill.tone : "transparent"
                    border.width: 2
                    border.color: pill.shown ? pill.tone
                                             : Qt.rgba(chart.ink.r, chart.ink.g, chart.ink.b, 0.35)
                }
                Text {
                    id: caption
                    anchors.left: swatch.right
                    anchors.leftMargin: 7
                    anchors.verticalCenter: parent.verticalCenter
                    text: chart.labelOf(index)
                    font.family: chart.face
                    font.pixelSize: 13
                    font.bold: pill.shown
                    color: pill.shown ? chart.ink : Qt.rgba(chart.ink.r, chart.ink.g, chart.ink.b, 0.5)
                }
                HoverHandler {
                    id: hover
                    enabled: pill.toggles
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    enabled: pill.toggles
                    onTapped: {
                        var now = Object.assign({}, chart.hidden);
                        now[index] = pill.shown;
                        chart.hidden = now;
                        chart.refresh();
                    }
                }
            }
        }
    }

    // The points of the dot under the pointer.
    HoverHandler {
        id: pointer
        onPointChanged: {
            var best = null;
            var bestDistance = 14 * 14;
            for (var i = 0; i < chart.dots.length; ++i) {
                var dx = chart.dots[i].x - point.position.x;
                var dy = chart.dots[i].y - point.position.y;
                if (dx * dx + dy * dy < bestDistance) {
                    bestDistance = dx * dx + dy * dy;
                    best = chart.dots[i];
                }
            }
            if (!best) {
                tip.visible = false;
                return;
            }
            tipValue.text = chart.formatValue(best.value);
            tipDay.text = chart.dayText(best.day) + (chart.labelOf(best.series).length > 0
                                                     ? "  \u00b7  " + chart.labelOf(best.series) : "");
            tip.tone = chart.colourOf(best.series);
            tip.x = Math.min(Math.max(best.x - tip.width / 2, 12), chart.width - tip.width - 12);
            tip.y = best.y - tip.height - 12 < chart.plotTop - 30 ? best.y + 14
                                                                  : best.y - tip.height - 12;
            tip.visible = true;
        }
        onHoveredChanged: if (!hovered) tip.visible = false
    }

    Rectangle {
        id: tip
        property color tone: chart.ink
        visible: false
        width: Math.max(tipValue.implicitWidth, tipDay.implicitWidth) + 20
        height: tipValue.implicitHeight + tipDay.implicitHeight + 12
        radius: 6
        color: "#ffffff"
        border.width: 1
        border.color: tone
        Column {
            anchors.centerIn: parent
            Text {
                id: tipValue
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: chart.face
                font.pixelSize: 15
                font.bold: true
                color: tip.tone
            }
            Text {
                id: tipDay
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: chart.face
                font.pixelSize: 11
                color: chart.ink
            }
        }
    }
}
