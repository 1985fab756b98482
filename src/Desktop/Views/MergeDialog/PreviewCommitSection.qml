pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The commits part of a preview card: a divider on top, the caption, the commit rows and the overflow line.
Item {
    id: section

    property string listName: ""
    property string caption: ""
    // previewCommitRow values, handed on to the list whole (a list of value types is a var in Qt 6.4).
    property var commits: []
    property string more: ""

    implicitHeight: content.implicitHeight + Theme.mergeDialog.commitsPaddingTop + Theme.mergeDialog.commitsPaddingBottom

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Theme.dialogs.boxBorderWidth
        color: Theme.dividerBrush
    }
    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.mergeDialog.previewPadding
        anchors.rightMargin: Theme.mergeDialog.previewPadding
        anchors.topMargin: Theme.mergeDialog.commitsPaddingTop
        spacing: Theme.mergeDialog.commitsSpacing

        MergeCaption {
            text: section.caption
            bottomMargin: Theme.mergeDialog.commitsCaptionGap
            Layout.leftMargin: 0
        }
        PreviewCommitList {
            objectName: section.listName
            Layout.fillWidth: true
            commits: section.commits
        }
        MergeCardText {
            Layout.topMargin: Theme.mergeDialog.moreCommitsMarginTop
            text: section.more
            visible: text.length > 0
        }
    }
}
