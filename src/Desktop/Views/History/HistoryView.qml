import QtQuick
import Orvo

// The History and Search pages: the commit list on top, a draggable divider, and the commit details below, split at
// the user's saved history panel ratio. Both sections show this one view over the same commit list.
Item {
    id: view

    property HistoryViewModel history: null
    property LayoutPreferences layout: null
    // The shell's cancel command, for the list's Cancel button.
    property Command cancel: null

    RatioGrid {
        objectName: "HistoryPanels"
        anchors.fill: parent
        orientation: Qt.Vertical
        ratio: view.layout !== null ? view.layout.historyPanelRatio : 0.45
        onRatioChanged: {
            if (view.layout !== null)
                view.layout.historyPanelRatio = ratio;
        }

        CommitListPanel {
            objectName: "Commits"
            history: view.history
            cancel: view.cancel
        }
        PaneSplitter {
            objectName: "HistoryDivider"
            Accessible.name: "Resize commit details"

            HoverHandler {
                id: dividerHover
            }
            PlainToolTip {
                shown: dividerHover.hovered
                text: "Drag to resize commit details · Double-click to restore · Home/End to collapse"
            }
        }
        // The commit details; until they come, their empty state.
        Rectangle {
            objectName: "Details"
            color: Theme.surfaceBrush
            clip: true

            Column {
                anchors.centerIn: parent
                spacing: Theme.history.emptySpacing

                LineIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.history.emptyIconSize
                    height: Theme.history.emptyIconSize
                    kind: "commit"
                    foreground: Theme.mutedBrush
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Select a commit to explore"
                    textFormat: Text.PlainText
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.history.emptyTitleFontSize
                    font.weight: Theme.controls.semibold
                    color: Theme.textBrush
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Its files and changes will appear here."
                    textFormat: Text.PlainText
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.history.emptyTextFontSize
                    color: Theme.mutedBrush
                }
            }
        }
    }
}
