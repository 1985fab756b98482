import QtQuick
import QtQuick.Controls
import Orvo

// The tool bar of the repository list page. Its data context is the repository catalog view model.
Row {
    id: bar

    property RepositoryCatalogViewModel catalog: null

    spacing: 2

    component CatalogToolButton: ToolButton {
        property Command command: null
        property string tip
        property bool accent: false

        enabled: command !== null && command.enabled
        onClicked: command.execute()
        font.weight: accent ? 600 : 400
        palette.buttonText: accent ? Theme.accentBrush : Theme.textBrush
        ToolTip.visible: hovered
        ToolTip.text: tip
        Accessible.name: tip
    }

    CatalogToolButton {
        objectName: "PickerOpenButton"
        text: "Open"
        accent: true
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
