pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The bottom row of the main window: the status sentence, a busy strip while the repository reads or writes, the
// details of the last write or synchronisation, Cancel, the live refresh's state and git's version. Its data
// context is the shell view model.
Rectangle {
    id: bar

    property ShellViewModel shell: null
    readonly property StatusBarState statusBar: shell !== null ? shell.statusBar : null

    implicitHeight: layout.implicitHeight + Theme.shell.dividerWidth
    color: "transparent"

    // A button of the row, in the row's text size and paddings.
    component RowButton: Button {
        font.pixelSize: Theme.shell.statusFontSize
        leftPadding: Theme.shell.statusButtonPaddingH
        rightPadding: Theme.shell.statusButtonPaddingH
        topPadding: Theme.shell.statusButtonPaddingV
        bottomPadding: Theme.shell.statusButtonPaddingV
    }
    // A faint text at the row's end.
    component SideText: PlainText {
        Layout.leftMargin: Theme.shell.sideTextMargin
        Layout.alignment: Qt.AlignVCenter
        font.pixelSize: Theme.shell.statusFontSize
        opacity: Theme.shell.sideTextOpacity
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.shell.dividerWidth
        color: Theme.dividerBrush
    }

    ColumnLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.shell.dividerWidth }
        spacing: 0

        ScrollView {
            objectName: "DetailsLog"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.shell.detailsMarginH
            Layout.rightMargin: Theme.shell.detailsMarginH
            Layout.topMargin: Theme.shell.detailsMarginV
            Layout.bottomMargin: Theme.shell.detailsMarginV
            Layout.preferredHeight: Math.min(Theme.shell.detailsMaxHeight, details.implicitHeight)
            visible: bar.shell !== null && bar.shell.isSyncDetailsExpanded
            clip: true

            PlainText {
                id: details
                width: bar.width - 2 * Theme.shell.detailsMarginH
                text: bar.statusBar !== null ? bar.statusBar.operationDetails : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.shell.statusFontSize
                font.family: Theme.controls.codeFontFamily
            }
        }

        ThinProgressBar {
            objectName: "BusyStrip"
            visible: bar.shell !== null && bar.shell.isBusy
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.shell.statusMarginH
            Layout.rightMargin: Theme.shell.statusMarginH
            Layout.topMargin: Theme.shell.statusMarginV
            Layout.bottomMargin: Theme.shell.statusMarginV
            spacing: 0

            PlainText {
                id: statusText
                objectName: "StatusText"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: bar.statusBar !== null ? bar.statusBar.status : ""
                // An answer that lists files under its sentence shows the sentence here; the strip shows them all.
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: Theme.shell.statusFontSize

                HoverHandler { id: statusHover }
                PlainToolTip {
                    objectName: "StatusToolTip"
                    shown: statusHover.hovered
                    text: statusText.text
                }
            }
            // A toggle button; the module's own ToolButton is the tool bars' icon button.
            RowButton {
                objectName: "DetailsToggle"
                Layout.leftMargin: Theme.shell.toggleMarginH
                Layout.rightMargin: Theme.shell.toggleMarginH
                text: "Details"
                checkable: true
                visible: bar.statusBar !== null && bar.statusBar.hasOperationDetails
                checked: bar.shell !== null && bar.shell.isSyncDetailsExpanded
                onToggled: bar.shell.isSyncDetailsExpanded = checked
            }
            // Opens the folder of the copies of the user's versions that writes kept, while there are any.
            RowButton {
                objectName: "KeptCopiesButton"
                Layout.rightMargin: Theme.shell.toggleMarginH
                text: "Show kept copies"
                visible: bar.shell !== null && bar.shell.resolution !== null && bar.shell.resolution.showsKeptCopies
                onClicked: bar.shell.resolution.revealKeptCopiesCommand.execute()
            }
            RowButton {
                objectName: "StatusCancelButton"
                text: "Cancel"
                visible: bar.shell !== null && bar.shell.showsCancel
                enabled: bar.shell !== null && bar.shell.cancelCommand.enabled
                onClicked: bar.shell.cancelCommand.execute()
            }
            SideText {
                objectName: "LiveRefreshText"
                text: bar.shell !== null ? bar.shell.watcher.status : ""
            }
            SideText {
                objectName: "GitVersionText"
                text: bar.shell !== null ? bar.shell.gitVersionText : ""
            }
        }
    }
}
