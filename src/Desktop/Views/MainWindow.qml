import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Orvo

// The one top-level window. Its data context is the shell view model ("shell"), set by the composition root;
// every binding starts there. Views that later work fills in are empty parts carrying their names.
Window {
    id: window

    property ShellViewModel shell: null

    width: Theme.shell.windowWidth
    height: Theme.shell.windowHeight
    minimumWidth: Theme.shell.windowMinWidth
    minimumHeight: Theme.shell.windowMinHeight
    title: "Orvo - Git Client"
    color: Theme.surfaceBrush
    // Stock controls take the theme's colours in every variant.
    ThemePalette.follows: true

    ColumnLayout {
        id: rows
        anchors.fill: parent
        spacing: 0

        // Row 0: the title bar (the window manager's own decorations carry the title).
        Item {
            objectName: "AppTitleBar"
            Layout.fillWidth: true
        }

        // Row 1: the tool bar strip.
        Rectangle {
            objectName: "ToolBarStrip"
            Layout.fillWidth: true
            implicitHeight: strip.implicitHeight + 2 * Theme.shell.stripPaddingV + Theme.shell.dividerWidth
            color: Theme.chromeBrush

            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: Theme.shell.dividerWidth
                color: Theme.dividerBrush
            }

            RowLayout {
                id: strip
                anchors {
                    fill: parent
                    leftMargin: Theme.shell.stripPaddingH
                    rightMargin: Theme.shell.stripPaddingH
                    topMargin: Theme.shell.stripPaddingV
                    bottomMargin: Theme.shell.stripPaddingV + Theme.shell.dividerWidth
                }

                Item {
                    Layout.fillWidth: true
                    implicitHeight: catalogBar.implicitHeight

                    RepositoriesToolBar {
                        id: catalogBar
                        objectName: "RepositoriesToolBar"
                        anchors.verticalCenter: parent.verticalCenter
                        catalog: window.shell !== null ? window.shell.currentPage : null
                        visible: catalog !== null
                    }
                    Item {
                        objectName: "WorkspaceToolBar"
                        anchors.fill: parent
                        visible: window.shell !== null && window.shell.showsWorkspace
                    }
                }
                Item {
                    objectName: "ActionsBar"
                }
            }
        }

        // Row 2: the notification banners.
        Item {
            objectName: "NotificationBanners"
            Layout.fillWidth: true
        }

        // Row 3: the current page, or the open repository's workspace.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            RepositoriesView {
                objectName: "RepositoriesView"
                anchors.fill: parent
                catalog: window.shell !== null ? window.shell.currentPage : null
                visible: catalog !== null
            }

            RowLayout {
                objectName: "WorkspaceGrid"
                anchors.fill: parent
                spacing: 0
                visible: window.shell === null || window.shell.showsWorkspace

                Rectangle {
                    objectName: "SidebarView"
                    Layout.preferredWidth: Theme.shell.sidebarWidth
                    Layout.fillHeight: true
                    color: Theme.chromeBrush
                    visible: window.shell !== null && window.shell.hasRepository
                }
                Rectangle {
                    Layout.preferredWidth: Theme.shell.dividerWidth
                    Layout.fillHeight: true
                    color: Theme.dividerBrush
                    visible: window.shell !== null && window.shell.hasRepository
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Item {
                        objectName: "SectionView"
                        anchors.fill: parent
                    }
                    Item {
                        objectName: "Workspace"
                        anchors.fill: parent

                        WelcomePane {
                            anchors.fill: parent
                            openCommand: window.shell !== null ? window.shell.openCommand : null
                            visible: window.shell !== null && !window.shell.hasRepository
                        }
                    }
                    Item {
                        objectName: "BlameOverlay"
                        anchors.fill: parent
                        visible: false
                    }
                }
            }
        }

        // Row 4: the status bar.
        ShellStatusBar {
            objectName: "ShellStatusBar"
            Layout.fillWidth: true
            shell: window.shell
        }
    }

    // The operation dialogs: each covers everything below the title bar while it is open; a later one lies above
    // an earlier one.
    Repeater {
        model: WindowParts.overlays
        delegate: Item {
            required property string modelData
            objectName: modelData
            anchors.fill: parent
            visible: false
        }
    }
}
