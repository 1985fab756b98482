import QtQuick
import QtQuick.Controls
import Orvo

// The tool bar of the repository list page. Its data context is the repository catalog view model.
Row {
    id: bar

    property RepositoryCatalogViewModel catalog: null

    spacing: Theme.toolbar.barSpacing

    component CatalogToolButton: ToolButton {
        id: button

        property Command command: null
        property string tip

        StyleClass.names: ["tool"]
        enabled: command !== null && command.enabled
        onClicked: command.execute()
        Accessible.name: tip

        PlainToolTip {
            objectName: button.objectName + "ToolTip"
            shown: button.hovered
            control: button
            text: button.tip
        }
    }

    CatalogToolButton {
        objectName: "PickerOpenButton"
        text: "Open"
        command: bar.catalog !== null ? bar.catalog.openSelectedRepositoryCommand : null
        tip: "Open the selected repository (Enter)"
        Accessible.name: "Open selected repository"
    }
    CatalogToolButton {
        objectName: "NewRepositoryButton"
        text: "New"
        command: bar.catalog !== null ? bar.catalog.local.addRepositoryCommand : null
        tip: "Add a local folder; an empty folder can be initialized as a new repository"
        Accessible.name: "New repository"
    }
    CatalogToolButton {
        objectName: "DeleteRepositoryButton"
        text: "Delete"
        command: bar.catalog !== null ? bar.catalog.local.requestRemoveRepositoryCommand : null
        tip: "Remove the selected repository from this list; files stay on disk"
        Accessible.name: "Delete repository entry"
    }
    CatalogToolButton {
        objectName: "RefreshCatalogButton"
        text: "Refresh"
        command: bar.catalog !== null ? bar.catalog.refreshCatalogCommand : null
        tip: "Check every repository link again and reload accounts"
        Accessible.name: "Refresh repository list"
    }
    CatalogToolButton {
        objectName: "BackButton"
        text: "Back"
        command: bar.catalog !== null ? bar.catalog.backCommand : null
        tip: "Back to the open repository"
        Accessible.name: "Back to repository"
        visible: bar.catalog !== null && bar.catalog.hasRepository
    }
}
