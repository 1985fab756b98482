import QtQuick
import QtQuick.Layouts
import Orvo

// The commits part of a preview card: a divider on top, the caption, the commit rows and the overflow line.
Item {
    id: section

    property string listName: ""
    property string caption: ""
    property var commits: []
    property string more: ""

    implicitHeight: content.implicitHeight + 2 * Theme.mergeDialog.previewPadding

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Theme.dialogs.boxBorderWidth
        color: Theme.dividerBrush
    }
    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: Theme.mergeDialog.previewPadding
        anchors.rightMargin: Theme.mergeDialog.previewPadding
        anchors.topMargin: Theme.mergeDialog.previewPadding - 4
        anchors.bottomMargin: Theme.mergeDialog.previewPadding - 2
        spacing: 2

        MergeCaption {
            text: section.caption
            bottomMargin: 5
            Layout.leftMargin: 0
        }
        PreviewCommitList {
            objectName: section.listName
            Layout.fillWidth: true
            commits: section.commits
        }
        MergeCardText {
            Layout.topMargin: 4
            text: section.more
            visible: text.length > 0
        }
    }
}
