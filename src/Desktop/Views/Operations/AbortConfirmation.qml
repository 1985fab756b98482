pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The in-place question of an operation page's footer before the operation is aborted (the page shows it while the
// abort is asked): its title, the confirmation's text, a thin busy line while the abort runs, its failure in the
// danger colour (only when there is one), and the keep and abort buttons under the names the page gives them.
ColumnLayout {
    id: question

    property ConfirmationBase confirmation: null
    property string title: ""
    property string keepName: ""
    property string keepText: ""
    property string confirmName: ""
    property string confirmText: ""

    spacing: Theme.merge.confirmSpacing

    PlainText {
        objectName: "AbortTitle"
        Layout.fillWidth: true
        text: question.title
        font.pixelSize: Theme.merge.confirmTitleFontSize
        font.weight: Theme.controls.semibold
    }
    PlainText {
        objectName: "AbortText"
        Layout.fillWidth: true
        text: question.confirmation !== null ? question.confirmation.text : ""
        wrapMode: Text.Wrap
        font.pixelSize: Theme.merge.confirmTextFontSize
    }
    ProgressBar {
        objectName: "AbortBusy"
        Layout.fillWidth: true
        StyleClass.names: ["thin"]
        visible: question.confirmation !== null && question.confirmation.isRunning
    }
    PlainText {
        objectName: "AbortMessage"
        Layout.fillWidth: true
        visible: text.length > 0
        text: question.confirmation !== null ? question.confirmation.message : ""
        wrapMode: Text.Wrap
        font.pixelSize: Theme.merge.confirmTextFontSize
        color: Theme.diffRemovedBrush
    }
    RowLayout {
        spacing: Theme.merge.confirmSpacing

        CommandButton {
            objectName: question.keepName
            text: question.keepText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.merge.confirmTextFontSize
            command: question.confirmation !== null ? question.confirmation.cancelCommand : null
        }
        CommandButton {
            objectName: question.confirmName
            StyleClass.names: ["danger"]
            text: question.confirmText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.merge.confirmTextFontSize
            command: question.confirmation !== null ? question.confirmation.confirmCommand : null
        }
    }
}
