pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// The synthetic preview of probe runs: its 10,000 files on the left, its 50,000 diff lines on the right, both
// virtualised lists that make a row only when it comes into view; the divider between them resizes the files column.
Item {
    id: view

    // The shown preview; none while it is hidden.
    property SyntheticPreview preview: null

    property real filesWidth: Theme.preview.filesWidth

    ListView {
        id: files
        objectName: "FilesList"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: view.filesWidth
        clip: true
        focus: true
        keyNavigationEnabled: true
        model: view.preview !== null ? view.preview.files : null
        currentIndex: view.preview !== null ? view.preview.selectedFileIndex : -1
        onCurrentIndexChanged: {
            if (view.preview !== null)
                view.preview.selectedFileIndex = files.currentIndex
        }
        ScrollBar.vertical: ScrollBar { }

        delegate: ItemDelegate {
            id: fileRow
            required property int index
            required property string rowText
            width: ListView.view.width
            highlighted: ListView.isCurrentItem
            onClicked: fileRow.ListView.view.currentIndex = fileRow.index
            contentItem: PlainText {
                text: fileRow.rowText
                font.pixelSize: Theme.preview.fontSize
                elide: Text.ElideRight
            }
        }
    }

    MouseArea {
        objectName: "PreviewSplitter"
        anchors { left: files.right; top: parent.top; bottom: parent.bottom }
        width: Theme.preview.splitterWidth
        cursorShape: Qt.SplitHCursor
        property real pressedAt: 0
        onPressed: (mouse) => pressedAt = mouse.x
        onPositionChanged: (mouse) => {
            if (pressed)
                view.filesWidth = Math.max(0, Math.min(view.width - width, view.filesWidth + mouse.x - pressedAt))
        }

        Rectangle {
            anchors.fill: parent
            color: Theme.dividerBrush
        }
    }

    ListView {
        id: lines
        objectName: "DiffList"
        anchors {
            left: files.right
            leftMargin: Theme.preview.splitterWidth
            right: parent.right
            top: parent.top
            bottom: parent.bottom
        }
        clip: true
        model: view.preview !== null ? view.preview.diffLines : null
        ScrollBar.vertical: ScrollBar { }

        delegate: Item {
            id: lineRow
            required property int number
            required property string rowText
            width: ListView.view.width
            implicitHeight: lineText.implicitHeight

            PlainText {
                width: Theme.preview.numberWidth
                text: lineRow.number.toString()
                opacity: Theme.preview.numberOpacity
                font.family: Theme.preview.diffFontFamily
                font.pixelSize: Theme.preview.fontSize
            }
            PlainText {
                id: lineText
                x: Theme.preview.numberWidth
                width: lineRow.width - Theme.preview.numberWidth
                text: lineRow.rowText
                color: Theme.previewAddedBrush
                font.family: Theme.preview.diffFontFamily
                font.pixelSize: Theme.preview.fontSize
            }
        }
    }
}
