pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The right column of the repository list page: a prompt with the catalog's sentence while nothing is selected, the
// facts and actions of a selected local repository (with the removal question), or those of a selected hosted
// repository; below them the question whether to initialise a folder that is not a repository yet. Every fact is a
// view-model member and every action a command; every text from a repository or a provider is plain.
ScrollView {
    id: pane

    property RepositoryCatalogViewModel catalog: null
    readonly property CatalogState catalogState: pane.catalog !== null ? pane.catalog.state : null
    readonly property LocalRepositoryRow selectedLocal: pane.catalogState !== null ? pane.catalogState.selectedLocal : null
    readonly property RemoteRepositoryRow selectedRemote: pane.catalogState !== null
                                                          ? pane.catalogState.selectedRemote as RemoteRepositoryRow : null
    readonly property LocalRepositoriesViewModel local: pane.catalog !== null ? pane.catalog.local : null

    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    contentWidth: availableWidth

    component Plate: Rectangle {
        id: plate
        property alias iconKind: plateIcon.kind
        property alias iconColor: plateIcon.foreground
        property real iconSize: Theme.repositories.plateIconSize
        implicitWidth: Theme.repositories.plateSize
        implicitHeight: Theme.repositories.plateSize
        radius: Theme.repositories.plateSize / 2
        color: Theme.selectedBrush
        LineIcon {
            id: plateIcon
            anchors.centerIn: parent
            width: plate.iconSize
            height: plate.iconSize
            kind: "folder"
            foreground: Theme.accentBrush
        }
    }
    component Muted: PlainText {
        Layout.fillWidth: true
        StyleClass.names: ["muted"]
        wrapMode: Text.Wrap
        font.pixelSize: Theme.repositories.noteFontSize
        color: Theme.mutedBrush
    }
    // The selected repository's name.
    component Name: PlainText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: Theme.repositories.detailsNameFontSize
        font.weight: Theme.controls.semibold
    }
    // The details of one kind of selection, shown while it is selected.
    component Details: ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.repositories.detailsSpacing
    }
    // One of a card's answers.
    component CardButton: CommandButton {
        font.pixelSize: Theme.repositories.cardFontSize
    }
    // The facts of the selection, one row each.
    component Facts: ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.repositories.factsRowSpacing
    }
    // One row of the facts grid: its icon, the label above the value.
    component Fact: RowLayout {
        id: fact
        property string iconKind: ""
        property string label: ""
        property string value: ""
        property real valueSize: Theme.repositories.factFontSize
        property bool wraps: false
        Layout.fillWidth: true
        spacing: Theme.repositories.factsColumnSpacing
        LineIcon {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Theme.repositories.factIconSize
            Layout.preferredHeight: Theme.repositories.factIconSize
            kind: fact.iconKind
            foreground: Theme.textBrush
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.repositories.factSpacing
            Muted { text: fact.label; wrapMode: Text.NoWrap }
            PlainText {
                Layout.fillWidth: true
                text: fact.value
                wrapMode: fact.wraps ? Text.Wrap : Text.NoWrap
                elide: fact.wraps ? Text.ElideNone : Text.ElideRight
                font.pixelSize: fact.valueSize
            }
        }
    }
    // A full-width action: its icon before its text, white on the accent or accent on the plain ground.
    component Action: CommandButton {
        id: action
        property string iconKind: ""
        property bool accented: false
        Layout.fillWidth: true
        StyleClass.names: action.accented ? ["action", "accent"] : ["action"]
        contentItem: Item {
            // The row's own size: the centred row's place inside the item would make the size follow itself.
            implicitWidth: children[0].implicitWidth
            implicitHeight: children[0].implicitHeight
            Row {
                anchors.centerIn: parent
                spacing: Theme.repositories.actionContentSpacing
                LineIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.repositories.actionIconSize
                    height: Theme.repositories.actionIconSize
                    kind: action.iconKind
                    foreground: action.accented ? Theme.repositories.accentIconColor : Theme.accentBrush
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: action.text
                    font.pixelSize: Theme.repositories.actionFontSize
                    color: action.accented ? Theme.repositories.accentIconColor : Theme.accentBrush
                }
            }
        }
    }
    // A question in a frame, with its two answers.
    component Card: Rectangle {
        id: card
        property ConfirmationBase confirmation: null
        property string confirmName: ""
        property string confirmText: ""
        property string cancelName: ""
        property string cancelText: ""
        Layout.fillWidth: true
        implicitHeight: cardLayout.implicitHeight + 2 * Theme.repositories.cardPadding
        visible: card.confirmation !== null && card.confirmation.isOpen
        StyleClass.names: ["card"]
        color: Theme.chromeBrush
        border.color: Theme.dividerBrush
        border.width: Theme.repositories.cardBorderWidth
        radius: Theme.repositories.cardRadius
        ColumnLayout {
            id: cardLayout
            anchors { fill: parent; margins: Theme.repositories.cardPadding }
            spacing: Theme.repositories.cardSpacing
            PlainText {
                Layout.fillWidth: true
                text: card.confirmation !== null ? card.confirmation.text : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.repositories.cardFontSize
            }
            MessageLine {
                text: card.confirmation !== null ? card.confirmation.message : ""
                font.pixelSize: Theme.repositories.cardFontSize
                color: Theme.warningTextBrush
            }
            Row {
                spacing: Theme.repositories.cardButtonSpacing
                CardButton {
                    objectName: card.confirmName
                    text: card.confirmText
                    command: card.confirmation !== null ? card.confirmation.confirmCommand : null
                }
                CardButton {
                    objectName: card.cancelName
                    text: card.cancelText
                    command: card.confirmation !== null ? card.confirmation.cancelCommand : null
                }
            }
        }
    }

    ColumnLayout {
        x: Theme.repositories.detailsMarginH
        y: Theme.repositories.detailsMarginV
        width: pane.availableWidth - 2 * Theme.repositories.detailsMarginH
        spacing: Theme.repositories.detailsSpacing

        // Nothing selected.
        ColumnLayout {
            objectName: "DetailsEmptyState"
            Layout.fillWidth: true
            spacing: Theme.blocks.bodySpacing
            visible: pane.catalogState !== null && !pane.catalogState.hasSelection

            Plate {}
            PlainText {
                text: "Choose a repository"
                font.pixelSize: Theme.repositories.emptyTitleFontSize
                font.weight: Theme.controls.semibold
            }
            Muted {
                objectName: "CatalogMessage"
                text: pane.catalogState !== null ? pane.catalogState.message : ""
            }
        }

        // A local repository.
        Details {
            objectName: "LocalDetails"
            visible: pane.catalogState !== null && pane.catalogState.hasSelectedLocal

            Plate {}
            Name {
                objectName: "DetailsName"
                text: pane.selectedLocal !== null ? pane.selectedLocal.name : ""
            }
            Muted {
                objectName: "DetailsPath"
                text: pane.selectedLocal !== null ? pane.selectedLocal.path : ""
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.repositories.linkSpacing
                LineIcon {
                    objectName: "DetailsCheck"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.preferredWidth: Theme.repositories.linkIconSize
                    Layout.preferredHeight: Theme.repositories.linkIconSize
                    visible: pane.selectedLocal !== null && pane.selectedLocal.isValid
                    kind: "check"
                    foreground: Theme.diffAddedBrush
                }
                PlainText {
                    objectName: "DetailsLinkText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: pane.selectedLocal !== null ? pane.selectedLocal.linkText : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.repositories.linkFontSize
                }
            }
            DialogSeparator {}
            Facts {
                Fact {
                    iconKind: "branch"
                    label: "Current branch"
                    value: pane.selectedLocal !== null ? pane.selectedLocal.branchText : ""
                    wraps: true
                }
                Fact {
                    iconKind: "clock"
                    label: "Last opened"
                    value: pane.selectedLocal !== null ? pane.selectedLocal.lastOpenedText : ""
                }
                Fact {
                    iconKind: "link"
                    label: "Origin"
                    value: pane.selectedLocal !== null ? pane.selectedLocal.remoteText : ""
                    valueSize: Theme.repositories.factSmallFontSize
                    wraps: true
                }
            }
            DialogSeparator {}
            Action {
                objectName: "DetailsOpenButton"
                text: "Open repository"
                iconKind: "open"
                accented: true
                command: pane.catalog !== null ? pane.catalog.openSelectedRepositoryCommand : null
            }
            Action {
                objectName: "DetailsRevealButton"
                text: "Reveal in file manager"
                iconKind: "folder"
                command: pane.catalog !== null ? pane.catalog.revealCommand : null
                commandParameter: pane.selectedLocal
            }
            Card {
                objectName: "RemovalCard"
                confirmation: pane.local !== null ? pane.local.removal : null
                confirmName: "ConfirmRemoveButton"
                confirmText: "Remove from list"
                cancelName: "KeepRepositoryButton"
                cancelText: "Keep"
            }
            DialogSeparator {}
            Muted {
                objectName: "LocalDetailsMessage"
                text: pane.catalogState !== null ? pane.catalogState.message : ""
            }
        }

        // A hosted repository.
        Details {
            objectName: "RemoteDetails"
            visible: pane.catalogState !== null && pane.catalogState.hasSelectedRemote

            Plate {
                iconKind: pane.selectedRemote !== null ? pane.selectedRemote.providerIconKind : ""
                iconColor: Theme.textBrush
                iconSize: Theme.repositories.providerPlateIconSize
            }
            Name {
                objectName: "RemoteDetailsName"
                text: pane.selectedRemote !== null ? pane.selectedRemote.fullName : ""
            }
            Muted {
                objectName: "RemoteStateText"
                text: pane.selectedRemote !== null ? pane.selectedRemote.stateText : ""
            }
            CommandButton {
                id: webButton
                objectName: "DetailsWebButton"
                Layout.fillWidth: true
                StyleClass.names: ["link"]
                text: pane.selectedRemote !== null ? pane.selectedRemote.webText : ""
                command: pane.catalog !== null ? pane.catalog.openWebCommand : null
                commandParameter: pane.selectedRemote
                contentItem: RowLayout {
                    spacing: Theme.repositories.linkSpacing
                    LineIcon {
                        Layout.alignment: Qt.AlignVCenter
                        Layout.preferredWidth: Theme.repositories.linkIconSize
                        Layout.preferredHeight: Theme.repositories.linkIconSize
                        kind: "link"
                        foreground: Theme.accentBrush
                    }
                    PlainText {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: webButton.text
                        wrapMode: Text.WrapAnywhere
                        font.pixelSize: Theme.repositories.linkFontSize
                        color: Theme.accentBrush
                    }
                }
            }
            DialogSeparator {}
            Facts {
                Fact {
                    iconKind: "branch"
                    label: "Default branch"
                    value: pane.selectedRemote !== null ? pane.selectedRemote.defaultBranchText : ""
                }
                Fact {
                    iconKind: "lock"
                    label: "Visibility"
                    value: pane.selectedRemote !== null ? pane.selectedRemote.visibilityText : ""
                }
                Fact {
                    iconKind: "clock"
                    label: "Last updated"
                    value: pane.selectedRemote !== null ? pane.selectedRemote.updatedText : ""
                }
            }
            DialogSeparator {}
            Action {
                objectName: "RemoteOpenButton"
                text: "Open repository"
                iconKind: "open"
                accented: true
                visible: pane.selectedRemote !== null && pane.selectedRemote.isCloned
                command: pane.catalog !== null ? pane.catalog.openSelectedRepositoryCommand : null
            }
            Action {
                objectName: "CloneRepositoryButton"
                text: "Clone repository"
                iconKind: "pull"
                accented: true
                visible: pane.selectedRemote !== null && !pane.selectedRemote.isCloned
                command: pane.catalog !== null ? pane.catalog.beginCloneCommand : null
                commandParameter: pane.selectedRemote
            }
            Action {
                objectName: "DetailsViewButton"
                text: pane.selectedRemote !== null ? pane.selectedRemote.viewText : ""
                iconKind: "external"
                command: pane.catalog !== null ? pane.catalog.openWebCommand : null
                commandParameter: pane.selectedRemote
            }
            DialogSeparator {}
            Muted {
                objectName: "RemoteNote"
                text: pane.selectedRemote !== null ? pane.selectedRemote.note : ""
            }
        }

        Card {
            objectName: "InitializationCard"
            confirmation: pane.local !== null ? pane.local.initialization : null
            confirmName: "InitializeRepositoryButton"
            confirmText: "Initialize repository"
            cancelName: "CancelInitializationButton"
            cancelText: "Cancel"
        }
    }
}
