// A movie showing pictures of the skin and of the program's Images folder.
import QtQuick

Item {
    Image {
        objectName: "skinPicture"
        x: 0
        y: 0
        source: "image://skin/STAR"
    }
    Image {
        objectName: "folderPicture"
        x: 40
        y: 0
        source: "image://images/right.tif"
        sourceSize.width: 16
    }
    Image {
        objectName: "asyncSkinPicture"
        x: 80
        y: 0
        asynchronous: true
        source: "image://skin/star"
    }
    Image {
        objectName: "missingPicture"
        x: 120
        y: 0
        source: "image://skin/nothing"
    }
}
