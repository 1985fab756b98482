pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// What stands in for a diff that is not shown: the pane's message, and "Load limited preview" where a bounded
// preview can be asked for. Visible only while there is a message. A diff panel places one beside its diff view and
// binds it to its diff view model.
Column {
    id: notice

    property string message: ""
    property bool canPreview: false
    property Command loadPreviewCommand: null

    objectName: "DiffNotice"
    visible: notice.message.length > 0
    spacing: Theme.diff.noticeSpacing

    PlainText {
        objectName: "DiffNoticeMessage"
        width: notice.width
        text: notice.message
        wrapMode: Text.Wrap
        font.pixelSize: Theme.diff.noticeMessageFontSize
        opacity: Theme.diff.noticeMessageOpacity
    }
    CommandButton {
        objectName: "LoadPreviewButton"
        text: "Load limited preview"
        visible: notice.canPreview
        command: notice.loadPreviewCommand
        font.pixelSize: Theme.diff.noticeMessageFontSize
    }
}
