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
        implicitHeight: questionLayout.implicitHeight + 24
        visible: confirmation !== null && confirmation.isOpen
        color: Theme.chrome
        border.color: Theme.divider
        radius: 4

        ColumnLayout {
            id: questionLayout
            anchors { fill: parent; margins: 12 }
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: question.confirmation !== null ? question.confirmation.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.text
            }
            Text {
                Layout.fillWidth: true
                text: question.confirmation !== null ? question.confirmation.message : ""
                visible: text.length > 0
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.warningText
            }
            Row {
                spacing: 8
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
        anchors { fill: parent; margins: 24 }
        spacing: 12

        Text {
            objectName: "CatalogMessage"
            Layout.fillWidth: true
            text: page.catalogState !== null ? page.catalogState.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.muted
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
            spacing: 2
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
                readonly property bool selected: page.catalogState !== null // qmllint disable unqualified
                                                 && page.catalogState.selectedLocal === entry.row // qmllint disable unqualified

                objectName: "LocalRepositoryRow"
                width: ListView.view.width
                implicitHeight: rowText.implicitHeight + 12
                radius: 4
                color: selected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.18) : "transparent"
                border.width: entry.ListView.isCurrentItem && entry.ListView.view.activeFocus ? 1 : 0
                border.color: Theme.accent

                Column {
                    id: rowText
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                    Text {
                        width: parent.width
                        text: entry.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.weight: 600
                        color: Theme.text
                    }
                    Text {
                        width: parent.width
                        text: entry.path + "  ·  " + entry.statusText
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: 11
                        color: Theme.muted
                    }
                }
                TapHandler {
                    onTapped: page.catalogState.selectedLocal = entry.row // qmllint disable unqualified
                    onDoubleTapped: page.catalog.openEntryCommand.execute(entry.row) // qmllint disable unqualified
                }
            }
        }
    }
}
