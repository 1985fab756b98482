pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The local block of the repository list page: a foldable header with the number of listed folders, one row per
// listed folder that passes the search, and a hint when none does. Why a folder being added was not listed shows
// under the header. A row shows the repository's name and folder, a
// "Local" badge, the state of its link and a menu of its actions. By keyboard, Tab reaches the rows (the first is
// selected when none is), Up and Down move the selection and Enter opens the selected repository; a double click
// opens a row's repository. Every text from a repository is plain.
ColumnLayout {
    id: localBlock

    property RepositoryCatalogViewModel catalog: null
    readonly property LocalRepositoriesViewModel local: localBlock.catalog !== null ? localBlock.catalog.local : null
    readonly property CatalogFilterViewModel filter: localBlock.catalog !== null ? localBlock.catalog.filter : null
    readonly property CatalogState catalogState: localBlock.catalog !== null ? localBlock.catalog.state : null
    readonly property bool hasRows: localBlock.filter !== null && localBlock.filter.hasVisibleLocalRows
    // The page's scroll view and its viewport in the block's coordinates: the list makes only the rows in sight.
    property Flickable scroller: null
    property real shownTop: 0
    property real shownBottom: Infinity

    spacing: Theme.repositories.listSpacing

    // The header: a left press anywhere on it folds the list, while there are rows to fold.
    Item {
        Layout.fillWidth: true
        implicitHeight: Math.max(header.implicitHeight, foldButton.implicitHeight)

        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: {
                if (foldButton.visible && localBlock.local !== null)
                    localBlock.local.fold.toggleCommand.execute();
            }
        }
        TitleText {
            id: header
            objectName: "LocalHeaderText"
            anchors { left: parent.left; right: foldButton.left; verticalCenter: parent.verticalCenter }
            StyleClass.names: ["group"]
            text: localBlock.local !== null ? localBlock.local.localHeaderText : ""
            font.pixelSize: Theme.repositories.groupFontSize
        }
        FoldButton {
            id: foldButton
            objectName: "LocalFoldButton"
            anchors { right: parent.right; rightMargin: Theme.repositories.foldMargin; verticalCenter: parent.verticalCenter }
            fold: localBlock.local !== null ? localBlock.local.fold : null
            visible: localBlock.hasRows
        }
    }
    // Why the folder last added was not listed, where it would have been.
    MessageLine {
        objectName: "LocalAdditionMessage"
        Layout.leftMargin: Theme.repositories.hintMarginH
        Layout.rightMargin: Theme.repositories.hintMarginH
        text: localBlock.local !== null ? localBlock.local.additionMessage : ""
        font.pixelSize: Theme.repositories.noteFontSize
        color: Theme.diffRemovedBrush
    }
    CatalogRowList {
        id: rows
        objectName: "LocalRepositoriesList"
        Layout.fillWidth: true
        Layout.preferredHeight: contentHeight
        scroller: localBlock.scroller
        shownTop: localBlock.shownTop - rows.y
        shownBottom: localBlock.shownBottom - rows.y
        visible: localBlock.local !== null && localBlock.local.fold.isOpen
        spacing: 2 * Theme.repositories.rowMargin
        rows: localBlock.filter !== null ? localBlock.filter.visibleLocalList : null
        Accessible.name: "Local repositories"
        // By keyboard: Tab reaches the rows (the first is selected when none is), Up and Down move the selection,
        // Enter opens the selected repository.
        activeFocusOnTab: true
        keyNavigationEnabled: true
        currentIndex: -1
        onActiveFocusChanged: {
            if (activeFocus && localBlock.catalogState !== null && localBlock.catalogState.selectedLocal === null && count > 0)
                currentIndex = 0;
        }
        onCurrentIndexChanged: {
            if (activeFocus && localBlock.filter !== null && currentIndex >= 0)
                localBlock.catalogState.selectedLocal = localBlock.filter.visibleLocalList.rowAt(currentIndex);
        }
        Keys.onReturnPressed: rows.openSelected()
        Keys.onEnterPressed: rows.openSelected()
        function openSelected() {
            if (localBlock.catalog !== null && localBlock.catalog.openSelectedRepositoryCommand.enabled)
                localBlock.catalog.openSelectedRepositoryCommand.execute();
        }
        Connections {
            target: localBlock.catalogState
            function onSelectedLocalChanged() {
                if (localBlock.filter !== null)
                    rows.currentIndex = localBlock.filter.visibleLocalList.indexOf(localBlock.catalogState.selectedLocal);
            }
        }
        RowMenu {
            id: rowMenu

            RowMenuItem {
                text: "Open"
                iconKind: "open"
                command: localBlock.catalog !== null ? localBlock.catalog.openEntryCommand : null
                commandParameter: rowMenu.row
            }
            RowMenuItem {
                text: "Reveal in file manager"
                iconKind: "folder"
                command: localBlock.catalog !== null ? localBlock.catalog.revealCommand : null
                commandParameter: rowMenu.row
            }
            RowMenuItem {
                text: "Remove from list"
                iconKind: "close"
                command: localBlock.local !== null ? localBlock.local.requestRemoveRepositoryCommand : null
                commandParameter: rowMenu.row
            }
        }
        rowDelegate: RepositoryListRow {
            id: entry

            required property LocalRepositoryRow row
            required property string name
            required property string path
            required property string statusText
            required property bool isValid
            required property bool isBroken

            objectName: "LocalRepositoryRow"
            selected: localBlock.catalogState !== null && localBlock.catalogState.selectedLocal === entry.row
            iconKind: "folder"
            title: entry.name
            subtitle: entry.path
            subtitleName: "LocalPathText"
            onTapped: localBlock.catalogState.selectedLocal = entry.row
            onDoubleTapped: localBlock.catalog.openEntryCommand.execute(entry.row)

            RepositoryBadge {
                text: "Local"
            }
            RepositoryBadge {
                objectName: "LocalStatusBadge"
                text: entry.statusText
                ok: entry.isValid
                bad: entry.isBroken
                checked: entry.isValid
            }
            Button {
                id: kebab
                objectName: "LocalRowMenuButton"
                StyleClass.names: ["kebab"]
                text: "⋮"
                Accessible.name: "Repository actions"
                onClicked: rowMenu.openOn(entry.row, kebab, rows)
            }
        }
    }
    ListHint {
        objectName: "LocalEmptyHint"
        Layout.fillWidth: true
        insetH: Theme.repositories.hintMarginH
        insetV: Theme.repositories.hintMarginV
        visible: !localBlock.hasRows
        StyleClass.names: ["muted"]
        text: "No local repositories here yet. Use New to add a folder, or clone one from an account below."
        wrapMode: Text.Wrap
        font.pixelSize: Theme.repositories.noteFontSize
    }
}
