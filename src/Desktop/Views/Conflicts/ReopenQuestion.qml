pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question the conflict detail panel asks before a resolved file's own edit gives way to its conflict again:
// what will happen, what failed, and keeping the edit or bringing the conflict back. Made the first time it is asked.
Banner {
    id: question

    property ConfirmationBase reopen: null

    objectName: "ReopenConfirmation"
    color: Theme.warningTintBrush
    showsMessage: false
    paddingH: Theme.merge.stripPaddingH
    paddingV: Theme.merge.stripPaddingV
    spacing: Theme.merge.detailStripSpacing

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: Theme.merge.reopenLineSpacing

        PlainText {
            objectName: "ReopenText"
            Layout.fillWidth: true
            text: question.reopen !== null ? question.reopen.text : ""
            wrapMode: Text.Wrap
            font.pixelSize: Theme.merge.reopenFontSize
        }
        FailureLine {
            objectName: "ReopenMessage"
            text: question.reopen !== null ? question.reopen.message : ""
            font.pixelSize: Theme.merge.reopenMessageFontSize
        }
    }
    CommandButton {
        objectName: "KeepEditButton"
        Layout.alignment: Qt.AlignVCenter
        text: "Keep my edit"
        font.pixelSize: Theme.merge.reopenFontSize
        command: question.reopen !== null ? question.reopen.cancelCommand : null
    }
    CommandButton {
        objectName: "ConfirmReopenButton"
        Layout.alignment: Qt.AlignVCenter
        StyleClass.names: ["accent"]
        text: "Bring the conflict back"
        font.pixelSize: Theme.merge.reopenFontSize
        command: question.reopen !== null ? question.reopen.confirmCommand : null
    }
}
