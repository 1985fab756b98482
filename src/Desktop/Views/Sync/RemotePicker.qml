pragma ComponentBehavior: Bound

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

    PickerColumn {
        id: lines
        marginLeft: Theme.sync.pickerMarginH
        marginRight: Theme.sync.pickerMarginH
        marginTop: Theme.sync.pickerMarginTop
        anchors.bottom: undefined
        spacing: Theme.sync.pickerSpacing

        PickerHeader {
            title: "Choose the remote"
            titleFontSize: Theme.sync.pickerTitleFontSize
            spacing: Theme.sync.pickerSpacing
        }
        Column {
            id: remoteList
            objectName: "RemoteList"
            Layout.fillWidth: true

            // Rows only while the flyout shows: every applied snapshot brings a new selection with rows of its own.
            Repeater {
                model: picker.visible && picker.selection !== null ? picker.selection.remoteRows : null

                delegate: SyncPickerRow {
                    required property syncRemoteRow row
                    objectName: "RemoteRow"
                    width: remoteList.width
                    iconKind: "cloud"
                    text: row.name
                    isChosen: row.isChosen
                    command: picker.viewModel !== null ? picker.viewModel.chooseRemoteCommand : null
                    commandParameter: row
                }
            }
        }
    }
}
