import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The repository list page: the page's message, the repositories the user added (a click selects one, a double
// click opens it) and the two questions the list asks (removing an entry, initialising a plain folder). Its data
// context is the repository catalog view model. Every text from a repository is plain text.
Item {
    id: page

    property RepositoryCatalogViewModel catalog: null
    readonly property LocalRepositoriesViewModel local: catalog !== null ? catalog.local : null
    readonly property CatalogState catalogState: catalog !== null ? catalog.state : null

    component Question: Rectangle {
        id: question

        property ConfirmationBase confirmation: null

        Layout.fillWidth: true
        implicitHeight: questionLayout.implicitHeight + 2 * Theme.repositories.cardPadding
        visible: confirmation !== null && confirmation.isOpen
        color: Theme.chromeBrush
        border.color: Theme.dividerBrush
        border.width: Theme.repositories.cardBorderWidth
        radius: Theme.repositories.cardRadius

        ColumnLayout {
            id: questionLayout
            anchors { fill: parent; margins: Theme.repositories.cardPadding }
            spacing: Theme.repositories.listSpacing

            Text {
                Layout.fillWidth: true
                text: question.confirmation !== null ? question.confirmation.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textBrush
            }
            Text {
                Layout.fillWidth: true
                text: question.confirmation !== null ? question.confirmation.message : ""
                visible: text.length > 0
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.warningTextBrush
            }
            Row {
                spacing: Theme.repositories.listSpacing
                Button {
                    objectName: question.objectName + "Confirm"
                    text: "Confirm"
                    enabled: question.confirmation !== null && question.confirmation.confirmCommand.enabled
                    onClicked: question.confirmation.confirmCommand.execute()
                }
                Button {
                    objectName: question.objectName + "Cancel"
                    text: "Cancel"
                    enabled: question.confirmation !== null && question.confirmation.cancelCommand.enabled
                    onClicked: question.confirmation.cancelCommand.execute()
                }
            }
        }
    }

    ColumnLayout {
        anchors {
            fill: parent
            leftMargin: Theme.repositories.pageMarginH
            rightMargin: Theme.repositories.pageMarginH
            topMargin: Theme.repositories.pageMarginTop
            bottomMargin: Theme.repositories.pageMarginH
        }
        spacing: Theme.repositories.listSpacing

        Text {
            objectName: "CatalogMessage"
            Layout.fillWidth: true
            text: page.catalogState !== null ? page.catalogState.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.repositories.noteFontSize
            color: Theme.mutedBrush
        }
        Question {
            objectName: "RemovalQuestion"
            confirmation: page.local !== null ? page.local.removal : null
        }
        Question {
            objectName: "InitializationQuestion"
            confirmation: page.local !== null ? page.local.initialization : null
        }
        ListView {
            id: rows
            objectName: "LocalRepositoryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2 * Theme.repositories.rowMargin
            model: page.local !== null ? page.local.localRows : null
            // By keyboard: Tab reaches the rows (the first is selected when none is), Up and Down move the
            // selection, Enter opens the selected repository.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            currentIndex: -1
            onActiveFocusChanged: {
                if (activeFocus && page.catalogState !== null && page.catalogState.selectedLocal === null && count > 0)
                    currentIndex = 0
            }
            onCurrentIndexChanged: {
                if (activeFocus && page.local !== null && currentIndex >= 0)
                    page.catalogState.selectedLocal = page.local.localRows.rowAt(currentIndex)
            }
            Keys.onReturnPressed: rows.openSelected()
            Keys.onEnterPressed: rows.openSelected()
            function openSelected() {
                if (page.catalog !== null && page.catalog.openSelectedRepositoryCommand.enabled)
                    page.catalog.openSelectedRepositoryCommand.execute()
            }
            Connections {
                target: page.catalogState
                function onSelectedLocalChanged() {
                    if (page.local !== null)
                        rows.currentIndex = page.local.localRows.indexOf(page.catalogState.selectedLocal)
                }
            }
            // A delegate reads the page through its id; Qt 6.4's qmllint takes every id outside a delegate for an
            // unqualified name.
            delegate: Rectangle {
                id: entry

                required property LocalRepositoryRow row
                required property string name
                required property string path
                required property string statusText
                required property bool isBroken
                readonly property bool selected: page.catalogState !== null // qmllint disable unqualified
                                                 && page.catalogState.selectedLocal === entry.row // qmllint disable unqualified

                objectName: "LocalRepositoryRow"
                width: ListView.view.width
                implicitHeight: Math.max(Theme.repositories.rowMinHeight,
                                         rowText.implicitHeight + 2 * Theme.repositories.rowPaddingV)
                radius: Theme.repositories.rowRadius
                // A list row: the selection in the stock controls' translucent accent, the pointer's row on the
                // hover ground.
                color: selected ? (rowHover.hovered ? Theme.stock.systemControlHighlightListAccentMediumBrush
                                                    : Theme.stock.systemControlHighlightListAccentLowBrush)
                                : rowHover.hovered ? Theme.hoverBrush : "transparent"
                // The keyboard's place while the list has the focus.
                border.width: entry.ListView.isCurrentItem && entry.ListView.view.activeFocus ? 1 : 0
                border.color: Theme.accentBrush

                Column {
                    id: rowText
                    anchors {
                        left: parent.left
                        right: parent.right
                        verticalCenter: parent.verticalCenter
                        leftMargin: Theme.repositories.rowPaddingH
                        rightMargin: Theme.repositories.rowPaddingH
                    }
                    spacing: Theme.repositories.rowTextSpacing
                    Text {
                        width: parent.width
                        text: entry.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.repositories.nameFontSize
                        font.weight: Theme.controls.semibold
                        color: Theme.textBrush
                    }
                    // The folder and the state of its link: a broken link (a missing folder, not a repository ...)
                    // in the danger colour, so it never reads like a valid one.
                    Text {
                        objectName: "LinkText"
                        width: parent.width
                        text: entry.path + "  ·  " + entry.statusText
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: Theme.repositories.pathFontSize
                        color: entry.isBroken ? Theme.diffRemovedBrush : Theme.mutedBrush
                    }
                }
                HoverHandler { id: rowHover }
                TapHandler {
                    onTapped: page.catalogState.selectedLocal = entry.row // qmllint disable unqualified
                    onDoubleTapped: page.catalog.openEntryCommand.execute(entry.row) // qmllint disable unqualified
                }
            }
        }
    }
}
