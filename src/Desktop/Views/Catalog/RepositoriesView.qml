pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The repository list page: the scope sidebar on the left, the details pane of the selection on the right, and
// between them the heading, the search box with the "All" and "Local" scope buttons, the busy bar while the catalog is
// read, and the local list above the account groups. The page holds no logic: its parts bind the catalog view model,
// which applies the search at every change of the text.
Item {
    id: page

    property RepositoryCatalogViewModel catalog: null
    readonly property CatalogFilterViewModel filter: page.catalog !== null ? page.catalog.filter : null
    // The scroll view's own flickable, whose viewport the lists make their rows for.
    readonly property Flickable scroller: catalogScroll.contentItem as Flickable
    readonly property real shownTop: page.scroller !== null ? page.scroller.contentY : 0
    readonly property real shownBottom: page.scroller !== null ? page.scroller.contentY + page.scroller.height : Infinity

    RowLayout {
        anchors.fill: parent
        spacing: 0

        CatalogFilterSidebar {
            objectName: "CatalogFilterSidebar"
            Layout.preferredWidth: Theme.repositories.sidebarWidth
            Layout.fillHeight: true
            catalog: page.catalog
        }
        Rectangle {
            Layout.preferredWidth: Theme.blocks.separatorWidth
            Layout.fillHeight: true
            color: Theme.dividerBrush
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.repositories.pageMarginH
            Layout.rightMargin: Theme.repositories.pageMarginH
            Layout.topMargin: Theme.repositories.pageMarginTop
            spacing: 0

            PlainText {
                text: "Repositories"
                font.pixelSize: Theme.repositories.headingFontSize
                font.weight: Theme.controls.semibold
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.repositories.searchTopMargin
                Layout.bottomMargin: Theme.repositories.searchBottomMargin
                spacing: Theme.repositories.searchSpacing

                TextField {
                    id: searchEditor
                    objectName: "CatalogSearchEditor"
                    Layout.fillWidth: true
                    placeholderText: "Search repositories"
                    maximumLength: 512
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.repositories.filterFontSize
                    Accessible.name: "Search repositories"
                    text: page.filter !== null ? page.filter.catalogSearch : ""
                    onTextEdited: {
                        if (page.filter !== null)
                            page.filter.catalogSearch = searchEditor.text;
                    }
                }
                CommandButton {
                    objectName: "AllScopeButton"
                    text: "All"
                    StyleClass.names: page.filter !== null && page.filter.isAllFilter ? ["filter", "active"] : ["filter"]
                    command: page.filter !== null ? page.filter.showAllRepositoriesCommand : null
                }
                CommandButton {
                    objectName: "LocalScopeButton"
                    text: "Local"
                    StyleClass.names: page.filter !== null && page.filter.isLocalFilter ? ["filter", "active"] : ["filter"]
                    command: page.filter !== null ? page.filter.showLocalRepositoriesCommand : null
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.repositories.busyRowHeight

                ProgressBar {
                    objectName: "CatalogBusyBar"
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: Theme.controls.thinProgressHeight
                    StyleClass.names: ["thin"]
                    indeterminate: true
                    visible: page.catalog !== null && page.catalog.state.isBusy
                }
            }
            ScrollView {
                id: catalogScroll
                objectName: "CatalogScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.rightMargin: -Theme.repositories.pageMarginH
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                contentWidth: availableWidth
                clip: true

                ColumnLayout {
                    width: catalogScroll.availableWidth
                    spacing: Theme.repositories.blockSpacing

                    LocalRepositorySection {
                        id: localSection
                        objectName: "LocalRepositorySection"
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.repositories.listsTopMargin
                        Layout.rightMargin: Theme.repositories.pageMarginH
                        catalog: page.catalog
                        visible: page.filter !== null && page.filter.showLocalGroup
                        scroller: page.scroller
                        shownTop: page.shownTop - localSection.y
                        shownBottom: page.shownBottom - localSection.y
                    }
                    AccountGroupSection {
                        id: hostedSection
                        objectName: "AccountGroupSection"
                        Layout.fillWidth: true
                        Layout.rightMargin: Theme.repositories.pageMarginH
                        Layout.bottomMargin: Theme.repositories.pageMarginH
                        catalog: page.catalog
                        scroller: page.scroller
                        shownTop: page.shownTop - hostedSection.y
                        shownBottom: page.shownBottom - hostedSection.y
                    }
                }
            }
        }
        Rectangle {
            Layout.preferredWidth: Theme.blocks.separatorWidth
            Layout.fillHeight: true
            color: Theme.dividerBrush
        }
        RepositoryDetailsPane {
            objectName: "RepositoryDetailsPane"
            Layout.preferredWidth: Theme.repositories.detailsWidth
            Layout.fillHeight: true
            catalog: page.catalog
        }
    }
}
