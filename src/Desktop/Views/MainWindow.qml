pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Orvo

// The one top-level window. Its data context is the shell view model ("shell"), set by the composition root;
// every binding starts there. Views that later work fills in are empty parts carrying their names.
Window {
    id: window

    property ShellViewModel shell: null
    // The page records while no shell is set: nothing to bind.
    property fileStatusPage noPage
    property historyPage noHistoryPage
    property operationPage noOperationPage
    // The blame view covers the section's page: the page is hidden under it, so no click, wheel turn, hover or key
    // reaches what the user cannot see.
    readonly property bool showsBlame: window.shell !== null && window.shell.blame !== null
                                       && window.shell.blame.isOpen

    // Set right after the window's first frame, ahead of whatever its opening posts: the status page's lists, diff and
    // composer, which the first frame need not draw, are made then; while the shell's start is still to come
    // (awaitsStart, which the window sets), while the start's read runs (the remembered repository's, as a rule, which
    // starts first) or once the start has settled.
    property bool drawn: false
    property bool awaitsStart: false
    readonly property bool makesPanels: window.drawn && !window.awaitsStart
    onMakesPanelsChanged: if (window.makesPanels)
                              window.makeStatusPanels()
    // The status page's panels are wanted: the page is made, and its panels with it.
    function makeStatusPanels() {
        statusPage.show();
        (statusPage.item as FileStatusView).showPanels();
    }
    // While the shell reads after the first frame (the first repository of the run opening, as a rule), the pages a
    // repository shows are made, in the time the read leaves the UI thread: the sidebar and the current section's page,
    // each in a turn of its own; posted, so that the read has started first.
    function makeSidebar() {
        sidebar.show();
    }
    function makeShownPages() {
        sidebar.show();
        if (window.shell !== null && window.shell.showsHistory)
            historyPage.show();
        else
            window.makeStatusPanels();
    }
    // A repository shown has all its pages, the hidden ones too (their layouts show what the preferences hold): those
    // it does not show are made by the window once the shell is idle and the repository drawn, or when looked for.
    function makeRepositoryPages() {
        sidebar.show();
        historyPage.show();
        window.makeStatusPanels();
    }
    readonly property bool shellBusy: window.drawn && window.shell !== null && window.shell.isBusy
    onShellBusyChanged: if (window.shellBusy)
                            repositoryPages.start()
    readonly property bool showsRepository: window.shell !== null && window.shell.hasRepository
    onShowsRepositoryChanged: if (window.showsRepository)
                                  window.makeShownPages()

    // A page made the first time it shows, and kept (KeptLoader), filling its place: the window's first frame loads
    // no page it does not draw.
    component PageLoader: KeptLoader {
        anchors.fill: parent
    }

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

        // Row 0: the title bar.
        AppTitleBar {
            id: titleBar
            Layout.fillWidth: true
            shell: window.shell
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
                    WorkspaceToolBar {
                        objectName: "WorkspaceToolBar"
                        anchors.verticalCenter: parent.verticalCenter
                        shell: window.shell
                        visible: window.shell !== null && window.shell.showsWorkspace
                    }
                }
                ShellActionsBar {
                    objectName: "ActionsBar"
                    shell: window.shell
                }
            }
        }

        // Row 2: the notification banners.
        NotificationBanners {
            objectName: "NotificationBanners"
            Layout.fillWidth: true
            // A nested layout fills the height by default: the strips take only their own height, none while
            // no strip shows.
            Layout.fillHeight: false
            statusBar: window.shell !== null ? window.shell.statusBar : null
            recovery: window.shell !== null ? window.shell.recoveryIndex : null
        }

        // Row 3: the current page, or the open repository's workspace.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The repository list: made the first time it shows, and kept.
            PageLoader {
                id: repositoriesPage
                visible: window.shell !== null && window.shell.currentPage !== null
                onMake: repositoriesPage.setSource("RepositoriesView.qml", {
                    objectName: "RepositoriesView",
                    catalog: Qt.binding(() => window.shell !== null ? window.shell.currentPage : null)
                })
            }

            RowLayout {
                objectName: "WorkspaceGrid"
                anchors.fill: parent
                spacing: 0
                visible: window.shell === null || window.shell.showsWorkspace

                Item {
                    objectName: "SidebarView"
                    Layout.preferredWidth: Theme.shell.sidebarWidth
                    Layout.fillHeight: true
                    visible: window.shell !== null && window.shell.hasRepository

                    // Made the first time the sidebar shows, and kept.
                    PageLoader {
                        id: sidebar
                        onMake: sidebar.setSource("WorkspaceSidebar.qml", { shell: Qt.binding(() => window.shell) })
                    }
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

                    // The page of the current section.
                    Item {
                        objectName: "SectionView"
                        anchors.fill: parent
                        visible: !window.showsBlame

                        // The history page: made the first time it shows, and kept.
                        PageLoader {
                            id: historyPage
                            visible: window.shell !== null && window.shell.showsHistory
                            onMake: historyPage.setSource("HistoryView.qml", {
                                page: Qt.binding(() => window.shell !== null ? window.shell.historyPage
                                                                             : window.noHistoryPage)
                            })
                        }
                        // The page of an operation in progress, made (its file loaded) while its section is shown, and
                        // made anew over the page the shell offers next.
                        Loader {
                            id: operationPage
                            objectName: "OperationPage"
                            anchors.fill: parent
                            // The view of each kind of operation page, in the order of its kinds: none, merge, rebase,
                            // cherry-pick or revert, the conflicts a stash left.
                            readonly property list<string> views: ["", "MergeView.qml", "RebaseView.qml",
                                "PickView.qml", "StashConflictsView.qml"]
                            readonly property operationPage current: window.shell !== null
                                ? window.shell.operationPage : window.noOperationPage
                            function makePage() {
                                const view = operationPage.views[operationPage.current.kind];
                                operationPage.source = "";
                                if (view !== "")
                                    operationPage.setSource(view, { page: operationPage.current.page });
                            }
                            onCurrentChanged: operationPage.makePage()
                            Component.onCompleted: operationPage.makePage()
                        }
                        // The synthetic preview of probe runs, while it is the shell's preview.
                        PreviewView {
                            objectName: "PreviewView"
                            anchors.fill: parent
                            preview: window.shell !== null ? window.shell.preview as SyntheticPreview : null
                            visible: preview !== null
                        }
                    }
                    // The file status page, hidden (and kept) while a section page is shown.
                    Item {
                        objectName: "Workspace"
                        anchors.fill: parent
                        visible: (window.shell === null || window.shell.showsFileStatus) && !window.showsBlame

                        // Made the first time the page shows, and kept.
                        PageLoader {
                            id: statusPage
                            visible: window.shell !== null
                            onMake: statusPage.setSource("FileStatusView.qml", {
                                page: Qt.binding(() => window.shell !== null ? window.shell.fileStatusPage : window.noPage)
                            })
                        }
                    }
                    // The blame view: made the first time it opens, and kept.
                    PageLoader {
                        id: blameOverlay
                        objectName: "BlameOverlay"
                        visible: window.showsBlame
                        onMake: blameOverlay.setSource("BlameView.qml", {
                            blame: Qt.binding(() => window.shell !== null ? window.shell.blame : null)
                        })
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

    Timer {
        id: repositoryPages
        interval: 0
        onTriggered: {
            window.makeSidebar();
            sectionPage.start();
        }
    }
    // The section's page in a turn of its own, after the sidebar's.
    Timer {
        id: sectionPage
        interval: 0
        onTriggered: window.makeShownPages()
    }

    // The operation dialogs' layer (Shell/WindowOverlays, made by the window after its first frame): everything below
    // the title bar. The Git setup prompt lies above them all, and is made with the window, since it may show on the
    // first frame.
    Item {
        objectName: "OverlayLayer"
        anchors { fill: parent; topMargin: titleBar.height }
    }
    GitSetupDialog {
        objectName: "GitSetupOverlay"
        anchors { fill: parent; topMargin: titleBar.height }
        viewModel: window.shell !== null ? window.shell.git : null
    }
}
