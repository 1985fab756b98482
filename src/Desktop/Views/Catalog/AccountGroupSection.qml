pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The hosted block of the repository list page: one group per signed-in account, each with its provider icon,
// account and count, a button that loads (or reloads) its repositories, a fold button, the busy bar and message of
// its loading, and its rows that pass the search. A row shows the repository's full name, a subtitle, a "Cloned"
// badge when a listed folder is a clone of it, and a menu; a double click, or Enter, opens the clone or starts
// cloning. Without an account a hint says where to add one. Every text from a provider is plain.
ColumnLayout {
    id: hostedBlock

    property RepositoryCatalogViewModel catalog: null
    // The page's scroll view and its viewport in the block's coordinates: each group's list makes only the rows in
    // sight.
    property Flickable scroller: null
    property real shownTop: 0
    property real shownBottom: Infinity

    spacing: Theme.repositories.blockSpacing

    RowMenu {
        id: rowMenu

        readonly property RemoteRepositoryRow remote: rowMenu.row !== undefined ? rowMenu.row : null

        RowMenuItem {
            text: "Open"
            iconKind: "open"
            visible: rowMenu.remote !== null && rowMenu.remote.isCloned
            command: hostedBlock.catalog !== null ? hostedBlock.catalog.openEntryCommand : null
            commandParameter: rowMenu.remote !== null ? rowMenu.remote.local : null
        }
        RowMenuItem {
            text: "Clone"
            iconKind: "pull"
            visible: rowMenu.remote !== null && !rowMenu.remote.isCloned
            command: hostedBlock.catalog !== null ? hostedBlock.catalog.beginCloneCommand : null
            commandParameter: rowMenu.remote
        }
        RowMenuItem {
            text: rowMenu.remote !== null ? rowMenu.remote.viewText : ""
            iconKind: "external"
            command: hostedBlock.catalog !== null ? hostedBlock.catalog.openWebCommand : null
            commandParameter: rowMenu.remote
        }
    }

    Repeater {
        model: hostedBlock.catalog !== null ? hostedBlock.catalog.accountGroups : [] // qmllint disable

        ColumnLayout {
            id: group

            required property AccountGroup modelData

            objectName: "AccountGroup"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.repositories.groupBottomMargin
            spacing: Theme.repositories.listSpacing
            visible: group.modelData.isVisible

            // The header: a left press anywhere on it folds the rows, while there are rows to fold.
            Item {
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight

                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onTapped: {
                        if (group.modelData.hasVisibleRows)
                            group.modelData.fold.toggleCommand.execute();
                    }
                }
                RowLayout {
                    id: headerRow
                    anchors { left: parent.left; right: parent.right }
                    spacing: Theme.repositories.groupHeaderSpacing

                    LineIcon {
                        Layout.preferredWidth: Theme.repositories.groupIconSize
                        Layout.preferredHeight: Theme.repositories.groupIconSize
                        kind: group.modelData.iconKind
                        foreground: Theme.textBrush
                    }
                    TitleText {
                        objectName: "AccountHeaderText"
                        Layout.fillWidth: true
                        StyleClass.names: ["group"]
                        text: group.modelData.headerText
                        font.pixelSize: Theme.repositories.groupFontSize
                    }
                    CommandButton {
                        id: loadButton
                        objectName: "AccountLoadButton"
                        text: group.modelData.loadText
                        command: group.modelData.loadCommand
                        leftPadding: Theme.repositories.loadPaddingH
                        rightPadding: Theme.repositories.loadPaddingH
                        topPadding: Theme.repositories.loadPaddingV
                        bottomPadding: Theme.repositories.loadPaddingV
                        contentItem: LineIconLabel {
                            spacing: Theme.repositories.loadSpacing
                            iconSize: Theme.repositories.loadIconSize
                            iconKind: "cloud"
                            iconColor: Theme.accentBrush
                            label: loadButton.text
                            font.pixelSize: Theme.repositories.noteFontSize
                        }
                    }
                    FoldButton {
                        objectName: "AccountFoldButton"
                        Layout.rightMargin: Theme.repositories.foldMargin
                        fold: group.modelData.fold
                        visible: group.modelData.hasVisibleRows
                    }
                }
            }
            ThinProgressBar {
                objectName: "AccountBusyBar"
                visible: group.modelData.isLoading
            }
            ListHint {
                objectName: "AccountMessage"
                Layout.fillWidth: true
                insetH: Theme.repositories.hintMarginH
                insetV: Theme.repositories.messageMarginV
                visible: group.modelData.hasMessage
                StyleClass.names: ["muted"]
                text: group.modelData.message
                wrapMode: Text.Wrap
                font.pixelSize: Theme.repositories.noteFontSize
            }
            CatalogRowList {
                id: hostedRows
                objectName: "AccountRepositoriesList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                scroller: hostedBlock.scroller
                shownTop: hostedBlock.shownTop - group.y - hostedRows.y
                shownBottom: hostedBlock.shownBottom - group.y - hostedRows.y
                visible: group.modelData.fold.isOpen
                spacing: 2 * Theme.repositories.rowMargin
                rows: group.modelData.visibleList
                Accessible.name: group.modelData.title
                activeFocusOnTab: true
                keyNavigationEnabled: true
                currentIndex: -1
                Connections {
                    target: group.modelData
                    function onSelectedRowChanged() {
                        hostedRows.currentIndex = group.modelData.visibleList.indexOf(group.modelData.selectedRow);
                    }
                    function onVisibleRowsChanged() {
                        hostedRows.currentIndex = group.modelData.visibleList.indexOf(group.modelData.selectedRow);
                    }
                }
                onCurrentIndexChanged: {
                    if (activeFocus && currentIndex >= 0)
                        group.modelData.selectedRow = group.modelData.visibleList.rowAt(currentIndex);
                }
                Keys.onReturnPressed: hostedRows.activate()
                Keys.onEnterPressed: hostedRows.activate()
                function activate() {
                    if (hostedBlock.catalog !== null && group.modelData.selectedRow !== null)
                        hostedBlock.catalog.activateRemoteCommand.execute(group.modelData.selectedRow);
                }

                rowDelegate: RepositoryListRow {
                    id: entry

                    required property RemoteRepositoryRow row

                    objectName: "RemoteRepositoryRow"
                    selected: entry.ListView.isCurrentItem
                    iconKind: entry.row.iconKind
                    title: entry.row.fullName
                    titleName: "RemoteFullNameText"
                    subtitle: entry.row.subtitleText
                    subtitleName: "RemoteSubtitleText"
                    onTapped: group.modelData.selectedRow = entry.row
                    onDoubleTapped: hostedBlock.catalog.activateRemoteCommand.execute(entry.row)

                    RepositoryBadge {
                        objectName: "ClonedBadge"
                        visible: entry.row.isCloned
                        text: "Cloned"
                        ok: true
                    }
                    Button {
                        id: kebab
                        objectName: "RemoteRowMenuButton"
                        StyleClass.names: ["kebab"]
                        text: "⋮"
                        Accessible.name: "Repository actions"
                        onClicked: rowMenu.openOn(entry.row, kebab, entry.ListView.view)
                    }
                }
            }
        }
    }
    PlainText {
        objectName: "AccountsHint"
        Layout.fillWidth: true
        Layout.topMargin: Theme.repositories.hintMarginV
        Layout.bottomMargin: Theme.repositories.hintMarginV
        visible: hostedBlock.catalog !== null && !hostedBlock.catalog.hasAccounts
        StyleClass.names: ["muted"]
        text: "Add a GitHub or GitLab account in Settings → Integrations to list and clone its repositories here."
        wrapMode: Text.Wrap
        font.pixelSize: Theme.repositories.noteFontSize
        color: Theme.mutedBrush
    }
}
