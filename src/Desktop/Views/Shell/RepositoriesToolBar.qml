pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The tool bar of the repository list page. Its data context is the repository catalog view model.
Row {
    id: bar

    property RepositoryCatalogViewModel catalog: null

    spacing: Theme.toolbar.barSpacing

    ToolButton {
        objectName: "PickerOpenButton"
        kind: "open"
        text: "Open"
        accent: true
        command: bar.catalog !== null ? bar.catalog.openSelectedRepositoryCommand : null
        toolTip: "Open the selected repository (Enter)"
        accessibleName: "Open selected repository"
    }
    ToolButton {
        objectName: "NewRepositoryButton"
        kind: "plus"
        text: "New"
        command: bar.catalog !== null ? bar.catalog.local.addRepositoryCommand : null
        toolTip: "Add a local folder; an empty folder can be initialized as a new repository"
        accessibleName: "New repository"
    }
    ToolButton {
        objectName: "DeleteRepositoryButton"
        kind: "trash"
        text: "Delete"
        command: bar.catalog !== null ? bar.catalog.local.requestRemoveRepositoryCommand : null
        toolTip: "Remove the selected repository from this list; files stay on disk"
        accessibleName: "Delete repository entry"
    }
    ToolButton {
        objectName: "RefreshCatalogButton"
        kind: "refresh"
        text: "Refresh"
        command: bar.catalog !== null ? bar.catalog.refreshCatalogCommand : null
        toolTip: "Check every repository link again and reload accounts"
        accessibleName: "Refresh repository list"
    }
    ToolButton {
        objectName: "BackButton"
        kind: "back"
        text: "Back"
        command: bar.catalog !== null ? bar.catalog.backCommand : null
        toolTip: "Back to the open repository"
        accessibleName: "Back to repository"
        visible: bar.catalog !== null && bar.catalog.hasRepository
    }
}
