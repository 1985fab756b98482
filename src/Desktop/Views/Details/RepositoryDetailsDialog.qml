pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The repository details dialog: who wrote the current branch and what the repository holds. Open while its view
// model says so; a spinner while the details are read, the reader's message when they could not be, the overview
// once they are there. A person row closes the dialog and searches the history for that person's commits. It keeps
// no state of its own and writes nothing back.
DialogHost {
    id: dialog

    property RepositoryDetailsViewModel viewModel: null
    readonly property LoaderBase details: dialog.viewModel !== null ? dialog.viewModel.details : null
    readonly property bool hasOverview: dialog.viewModel !== null && dialog.viewModel.overview !== undefined
                                        && dialog.viewModel.overview !== null
    // The overview read, or `noOverview` until the details were read.
    readonly property overviewRow overview: dialog.hasOverview ? dialog.viewModel.overview : dialog.noOverview
    property overviewRow noOverview

    isOpen: dialog.viewModel !== null && dialog.viewModel.isOpen
    closeCommand: dialog.viewModel !== null ? dialog.viewModel.closeCommand : null
    dialogWidth: Theme.dialogs.detailsWidth
    title: "Repository details"
    subtitle: "Who wrote the current branch, and what this repository holds."
    icon: "info"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush

    // A text of the body, in its size.
    component DetailText: PlainText {
        font.pixelSize: Theme.dialogs.detailsTextFontSize
    }
    // A label or a value of a fact row.
    component FactText: DetailText {
        Layout.topMargin: Theme.dialogs.detailsFactPaddingV
        Layout.bottomMargin: Theme.dialogs.detailsFactPaddingV
    }

    // The body scrolls when the window is too low for all of it, so Close stays inside the card; it is made when
    // the dialog first opens.
    lazyContent: Component {
        ScrollView {
            objectName: "DetailsBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: detailsColumn.implicitHeight
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                id: detailsColumn
                width: parent.width
                spacing: Theme.blocks.bodySpacing

                DialogSeparator {}
                Item {
                    objectName: "DetailsLoading"
                    Layout.fillWidth: true
                    implicitHeight: Theme.dialogs.detailsLoadingHeight
                    visible: dialog.details !== null && dialog.details.isBusy

                    BusyIndicator {
                        objectName: "DetailsSpinner"
                        anchors.centerIn: parent
                        running: dialog.details !== null && dialog.details.isBusy
                    }
                }
                FailureLine {
                    objectName: "DetailsMessage"
                    text: dialog.details !== null ? dialog.details.message : ""
                    font.pixelSize: Theme.dialogs.detailsTextFontSize
                }
                ColumnLayout {
                    objectName: "DetailsOverview"
                    Layout.fillWidth: true
                    spacing: Theme.dialogs.detailsSectionSpacing
                    visible: dialog.hasOverview

                    RowLayout {
                        id: header

                        readonly property real half: (header.width - header.spacing) / 2

                        Layout.fillWidth: true
                        spacing: Theme.dialogs.detailsSectionSpacing

                        ColumnLayout {
                            Layout.preferredWidth: header.half
                            Layout.alignment: Qt.AlignTop
                            spacing: Theme.dialogs.detailsNameSpacing

                            PlainText {
                                objectName: "DetailsName"
                                Layout.fillWidth: true
                                text: dialog.hasOverview ? dialog.overview.name : ""
                                elide: Text.ElideRight
                                font.pixelSize: Theme.dialogs.detailsNameFontSize
                                font.weight: Font.DemiBold
                            }
                            Row {
                                spacing: Theme.dialogs.detailsNameSpacing

                                PlainText {
                                    id: pathText

                                    objectName: "DetailsPath"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, Theme.dialogs.detailsPathMaxWidth)
                                    text: dialog.hasOverview ? dialog.overview.path : ""
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.dialogs.detailsPathFontSize
                                    color: Theme.mutedBrush

                                    HoverHandler {
                                        id: pathHover
                                    }
                                    PlainToolTip {
                                        shown: pathHover.hovered
                                        text: pathText.text
                                    }
                                }
                                DetailsIconButton {
                                    objectName: "RevealRepositoryButton"
                                    iconKind: "folder"
                                    toolTip: "Open in file manager"
                                    command: dialog.viewModel !== null ? dialog.viewModel.revealCommand : null
                                }
                                DetailsIconButton {
                                    objectName: "CopyRepositoryPathButton"
                                    iconKind: "link"
                                    toolTip: "Copy path"
                                    command: dialog.viewModel !== null ? dialog.viewModel.copyPathCommand : null
                                }
                            }
                            Row {
                                spacing: Theme.dialogs.detailsBranchSpacing

                                LineIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Theme.dialogs.detailsIconSize
                                    height: Theme.dialogs.detailsIconSize
                                    kind: "branch"
                                    foreground: Theme.mutedBrush
                                }
                                DetailText {
                                    objectName: "DetailsBranch"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: dialog.hasOverview ? dialog.overview.branch : ""
                                }
                            }
                        }
                        ColumnLayout {
                            Layout.preferredWidth: header.half
                            Layout.alignment: Qt.AlignTop
                            spacing: Theme.dialogs.detailsHistorySpacing

                            DetailsHeading {
                                text: "History"
                            }
                            DetailText {
                                objectName: "DetailsCommits"
                                Layout.fillWidth: true
                                text: dialog.hasOverview ? dialog.overview.commits : ""
                                wrapMode: Text.Wrap
                            }
                            MessageLine {
                                objectName: "DetailsDates"
                                text: dialog.hasOverview ? dialog.overview.dates : ""
                                font.pixelSize: Theme.dialogs.detailsTextFontSize
                                color: Theme.mutedBrush
                            }
                        }
                    }
                    ColumnLayout {
                        objectName: "PeopleSection"
                        Layout.fillWidth: true
                        spacing: Theme.dialogs.detailsPeopleSpacing
                        visible: dialog.hasOverview && dialog.overview.people.length > 0

                        DetailsHeading {
                            text: "People"
                        }
                        ScrollView {
                            Layout.fillWidth: true
                            Layout.rightMargin: -Theme.dialogs.detailsScrollGutter
                            Layout.preferredHeight: Math.min(people.implicitHeight, Theme.dialogs.detailsPeopleHeight)
                            contentWidth: availableWidth
                            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                            Column {
                                id: people

                                objectName: "PeopleList"
                                width: parent.width - Theme.dialogs.detailsScrollGutter

                                Repeater {
                                    model: dialog.hasOverview ? dialog.overview.people : []

                                    DetailsPersonRow {
                                        id: personRow

                                        required property personRow modelData

                                        width: parent !== null ? parent.width : 0
                                        person: personRow.modelData
                                        command: dialog.viewModel !== null ? dialog.viewModel.showPersonCommand : null
                                    }
                                }
                            }
                        }
                    }
                    ColumnLayout {
                        objectName: "FactsSection"
                        Layout.fillWidth: true
                        spacing: Theme.dialogs.detailsFactsSpacing

                        DetailsHeading {
                            text: "Repository"
                        }
                        Flow {
                            id: factColumns

                            objectName: "FactColumns"
                            Layout.fillWidth: true

                            Repeater {
                                model: dialog.hasOverview ? dialog.overview.factColumns : []

                                Column {
                                    id: factColumn

                                    required property factColumnRow modelData

                                    width: parent !== null ? parent.width / 2 : 0
                                    rightPadding: Theme.dialogs.detailsColumnGap

                                    Repeater {
                                        model: factColumn.modelData.facts

                                        RowLayout {
                                            id: fact

                                            required property factRow modelData

                                            width: parent !== null ? parent.width - Theme.dialogs.detailsColumnGap : 0
                                            spacing: 0

                                            FactText {
                                                Layout.preferredWidth: Theme.dialogs.detailsFactLabelWidth
                                                Layout.alignment: Qt.AlignTop
                                                text: fact.modelData.label
                                                color: Theme.mutedBrush
                                            }
                                            FactText {
                                                Layout.fillWidth: true
                                                text: fact.modelData.value
                                                wrapMode: Text.Wrap
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                DialogSeparator {}
            }
        }
    }

    footer: Row {
        FooterButton {
            objectName: "CloseRepositoryDetailsButton"
            text: "Close"
            command: dialog.viewModel !== null ? dialog.viewModel.closeCommand : null
        }
    }
}
