pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The left column of the repository list page: the scope of the page (all repositories, the local ones, or the
// hosted repositories of one account), how many repositories each holds, and "Add account", which opens the
// settings window. The current scope's button is the "active" one. The counts are totals; the search leaves them.
Rectangle {
    id: sidebar

    property RepositoryCatalogViewModel catalog: null
    readonly property CatalogFilterViewModel filter: sidebar.catalog !== null ? sidebar.catalog.filter : null

    color: Theme.chromeBrush

    component Caption: PlainText {
        Layout.leftMargin: Theme.repositories.captionIndent
        Layout.bottomMargin: Theme.repositories.captionGap
        StyleClass.names: ["caption"]
        font.pixelSize: Theme.toolbar.captionFontSize
        font.weight: Theme.controls.semibold
        color: Theme.mutedBrush
    }
    // A scope button: its icon, its label and its count.
    component ScopeButton: CommandButton {
        id: scope

        property bool active: false
        property string iconKind: ""
        property color iconColor: Theme.accentBrush
        property string label: ""
        property string count: ""

        Layout.fillWidth: true
        StyleClass.names: scope.active ? ["nav", "active"] : ["nav"]
        font.pixelSize: Theme.repositories.sidebarFontSize
        accessibleName: scope.label
        contentItem: RowLayout {
            spacing: Theme.repositories.rowSpacing

            LineIcon {
                Layout.preferredWidth: Theme.repositories.sidebarIconSize
                Layout.preferredHeight: Theme.repositories.sidebarIconSize
                kind: scope.iconKind
                foreground: scope.iconColor
            }
            PlainText {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: scope.label
                elide: Text.ElideRight
                font.pixelSize: Theme.repositories.sidebarFontSize
                font.weight: scope.active ? Theme.controls.semibold : Font.Normal
            }
            PlainText {
                Layout.alignment: Qt.AlignVCenter
                text: scope.count
                font.pixelSize: Theme.repositories.sidebarFontSize
                color: Theme.mutedBrush
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        contentWidth: availableWidth

        ColumnLayout {
            x: Theme.repositories.sidebarMarginH
            y: Theme.repositories.sidebarMarginV
            width: scroll.availableWidth - 2 * Theme.repositories.sidebarMarginH
            spacing: Theme.repositories.sidebarSpacing

            Caption { text: "REPOSITORIES" }
            ScopeButton {
                objectName: "AllRepositoriesButton"
                label: "All repositories"
                iconKind: "folder"
                active: sidebar.filter !== null && sidebar.filter.isAllFilter
                count: sidebar.catalog !== null ? sidebar.catalog.allCountText : ""
                command: sidebar.filter !== null ? sidebar.filter.showAllRepositoriesCommand : null
            }
            ScopeButton {
                objectName: "LocalRepositoriesButton"
                label: "Local repositories"
                iconKind: "monitor"
                active: sidebar.filter !== null && sidebar.filter.isLocalFilter
                count: sidebar.catalog !== null ? sidebar.catalog.local.localCountText : ""
                command: sidebar.filter !== null ? sidebar.filter.showLocalRepositoriesCommand : null
            }
            DialogSeparator {
                Layout.leftMargin: Theme.repositories.sidebarSeparatorMarginH
                Layout.rightMargin: Theme.repositories.sidebarSeparatorMarginH
                Layout.topMargin: Theme.repositories.sidebarSeparatorMarginV
                Layout.bottomMargin: Theme.repositories.sidebarSeparatorMarginV
            }
            Caption { text: "ACCOUNTS" }
            Repeater {
                model: sidebar.catalog !== null ? sidebar.catalog.accountGroups : [] // qmllint disable

                ScopeButton {
                    id: accountButton

                    required property AccountGroup modelData

                    objectName: "AccountScopeButton"
                    label: accountButton.modelData.title
                    iconKind: accountButton.modelData.iconKind
                    iconColor: Theme.textBrush
                    active: accountButton.modelData.isFiltered
                    count: accountButton.modelData.countText
                    command: sidebar.filter !== null ? sidebar.filter.showAccountCommand : null
                    commandParameter: accountButton.modelData
                }
            }
            CommandButton {
                id: addAccount
                objectName: "AddAccountButton"
                Layout.fillWidth: true
                StyleClass.names: ["nav"]
                text: "Add account"
                font.pixelSize: Theme.repositories.sidebarFontSize
                command: sidebar.catalog !== null ? sidebar.catalog.requestSettingsCommand : null
                contentItem: LineIconLabel {
                    spacing: Theme.repositories.rowSpacing
                    iconSize: Theme.repositories.sidebarIconSize
                    iconKind: "plus"
                    iconColor: Theme.accentBrush
                    label: addAccount.text
                    font.pixelSize: Theme.repositories.sidebarFontSize
                }
            }
        }
    }
}
