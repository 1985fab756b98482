import QtQuick
import QtQuick.Layouts
import Orvo

// The remote selector's flyout: "Choose the remote" and one row per remote of the sync selection, the chosen one
// checked. Clicking a row closes the flyout and makes its remote the chosen one. Its data context is the sync panel's
// view model.
Item {
    id: picker

    property SyncViewModel viewModel: null
    readonly property SyncSelection selection: picker.viewModel !== null ? picker.viewModel.selection : null

    implicitWidth: Theme.sync.pickerWidth
    implicitHeight: lines.implicitHeight + Theme.sync.pickerMarginTop + Theme.sync.pickerMarginBottom

    ColumnLayout {
        id: lines
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: Theme.sync.pickerMarginH
            rightMargin: Theme.sync.pickerMarginH
            topMargin: Theme.sync.pickerMarginTop
        }
        spacing: Theme.sync.pickerSpacing

        Text {
            Layout.fillWidth: true
            text: "Choose the remote"
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.sync.pickerTitleFontSize
            font.weight: Theme.controls.semibold
            color: Theme.textBrush
        }
        Column {
            id: remoteList
            objectName: "RemoteList"
            Layout.fillWidth: true

            Repeater {
                model: picker.selection !== null ? picker.selection.remoteRows : null

                // A delegate reads the picker through its id; Qt 6.4's qmllint takes every id outside a delegate for
                // an unqualified name.
                delegate: SyncPickerRow {
                    required property syncRemoteRow row
                    objectName: "RemoteRow"
                    width: remoteList.width // qmllint disable unqualified
                    iconKind: "cloud"
                    text: row.name
                    isChosen: row.isChosen
                    command: picker.viewModel !== null ? picker.viewModel.chooseRemoteCommand : null // qmllint disable unqualified
                    commandParameter: row
                }
            }
        }
    }
}
