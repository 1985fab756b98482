pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The strip at the foot of the file status page where the commit message is written: who is recorded as author and
// committer and how the commit is signed, the co-authors the message names (one chip each, and "Add co-author" with
// its picker), the message editor, what keeps the message from being committed, the amend box, the commit button
// and the warning about amending a pushed commit. Its data context is the page's commit view model; every text,
// enabled state and action comes from it. No key of its own: Ctrl+Enter and the focus step into the editor belong to
// the main window's shortcuts. The host gives its height.
Item {
    id: composer

    property CommitViewModel viewModel: null
    // The named parts the window and the probe reach.
    readonly property alias messageEditor: editor
    readonly property alias commitButton: commit
    readonly property alias coAuthorFlyout: flyout

    readonly property bool writing: composer.viewModel !== null && composer.viewModel.repository.isWriting

    // A line of the identity block, cut at the width; it takes no room while empty.
    component IdentityLine: PlainText {
        Layout.fillWidth: true
        visible: text.length > 0
        elide: Text.ElideRight
        font.pixelSize: Theme.composer.identityFontSize
    }

    implicitWidth: rows.implicitWidth + Theme.composer.areaPaddingLeft + Theme.composer.areaPaddingRight
    implicitHeight: rows.implicitHeight + Theme.composer.areaPaddingTop + Theme.composer.areaPaddingBottom

    Rectangle {
        objectName: "CommitArea"
        anchors.fill: parent
        color: Theme.chromeBrush

        ColumnLayout {
            id: rows
            anchors {
                fill: parent
                leftMargin: Theme.composer.areaPaddingLeft
                topMargin: Theme.composer.areaPaddingTop
                rightMargin: Theme.composer.areaPaddingRight
                bottomMargin: Theme.composer.areaPaddingBottom
            }
            spacing: Theme.composer.rowSpacing

            // The identity block.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.composer.identitySpacing

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.composer.identityColumnSpacing

                    PlainText {
                        id: author
                        objectName: "CommitAuthorText"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: composer.viewModel !== null ? composer.viewModel.authorText : ""
                        elide: Text.ElideRight
                        font.pixelSize: Theme.composer.authorFontSize

                        HoverHandler {
                            id: authorHover
                        }
                        PlainToolTip {
                            objectName: "CommitAuthorToolTip"
                            shown: authorHover.hovered
                            text: author.text
                        }
                    }
                    Button {
                        id: addCoAuthor
                        objectName: "AddCoAuthorButton"
                        text: "Add co-author"
                        StyleClass.names: ["link"]
                        font.pixelSize: Theme.composer.linkFontSize
                        enabled: composer.viewModel !== null && !composer.writing
                        Accessible.name: addCoAuthor.text
                        onClicked: flyout.open()
                        FlyoutOpen.popup: flyout
                        FlyoutOpen.command: composer.viewModel !== null ? composer.viewModel.coAuthorPicker.openCommand
                                                                        : null
                        FlyoutOpen.isOpen: composer.viewModel !== null && composer.viewModel.coAuthorPicker.isOpen
                        FlyoutOpen.onIsOpenChanged: if (composer.viewModel !== null)
                                                        composer.viewModel.coAuthorPicker.isOpen = addCoAuthor.FlyoutOpen.isOpen

                        PlainToolTip {
                            objectName: "AddCoAuthorButtonToolTip"
                            shown: addCoAuthor.hovered
                            control: addCoAuthor
                            text: "Write a Co-authored-by line for someone who worked on this commit"
                        }

                        // Below the button where it fits, right edges aligned.
                        Flyout {
                            id: flyout
                            objectName: "CoAuthorFlyout"
                            anchorItem: addCoAuthor
                            x: addCoAuthor.width - flyout.width
                            padding: 0
                            radius: Theme.composer.pickerRadius
                            contentItem: CoAuthorPicker {
                                objectName: "CoAuthorPicker"
                                viewModel: composer.viewModel !== null ? composer.viewModel.coAuthorPicker : null
                            }
                        }
                    }
                }
                Flow {
                    objectName: "CoAuthorList"
                    Layout.fillWidth: true
                    visible: composer.viewModel !== null && composer.viewModel.coAuthorRows.count > 0

                    Repeater {
                        model: composer.viewModel !== null ? composer.viewModel.coAuthorRows : null

                        delegate: Item {
                            id: chipCell
                            required property identityRow row
                            objectName: "CoAuthorChip"
                            implicitWidth: chip.implicitWidth + Theme.composer.chipMarginRight
                            implicitHeight: chip.implicitHeight + Theme.composer.chipMarginTop
                                            + Theme.composer.chipMarginBottom

                            Rectangle {
                                id: chip
                                y: Theme.composer.chipMarginTop
                                implicitWidth: chipLine.implicitWidth + Theme.composer.chipPaddingLeft
                                               + Theme.composer.chipPaddingRight
                                implicitHeight: chipLine.implicitHeight + 2 * Theme.composer.chipPaddingV
                                width: implicitWidth
                                height: implicitHeight
                                radius: Theme.composer.chipRadius
                                color: Theme.accentTintBrush

                                HoverHandler {
                                    id: chipHover
                                }
                                PlainToolTip {
                                    shown: chipHover.hovered && !remove.hovered
                                    text: chipCell.row.display
                                }

                                Row {
                                    id: chipLine
                                    x: Theme.composer.chipPaddingLeft
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: Theme.composer.chipSpacing

                                    PlainText {
                                        objectName: "CoAuthorChipName"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: chipCell.row.name
                                        font.pixelSize: Theme.composer.chipFontSize
                                    }
                                    CommandButton {
                                        id: remove
                                        objectName: "RemoveCoAuthorButton"
                                        anchors.verticalCenter: parent.verticalCenter
                                        padding: Theme.composer.chipClosePadding
                                        command: composer.viewModel !== null
                                                 ? composer.viewModel.removeCoAuthorCommand : null
                                        commandParameter: chipCell.row.display
                                        enabled: remove.command !== null && !composer.writing
                                        toolTip: "Take this co-author out of the message"
                                        accessibleName: "Remove co-author"

                                        background: Rectangle {
                                            radius: Theme.composer.chipCloseRadius
                                            color: remove.hovered ? Theme.hoverBrush : "transparent"
                                        }
                                        contentItem: LineIcon {
                                            implicitWidth: Theme.composer.chipCloseIconSize
                                            implicitHeight: Theme.composer.chipCloseIconSize
                                            kind: "close"
                                            foreground: Theme.mutedBrush
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                IdentityLine {
                    objectName: "CommitCommitterText"
                    text: composer.viewModel !== null ? composer.viewModel.committerText : ""
                }
                IdentityLine {
                    objectName: "CommitSigningText"
                    text: composer.viewModel !== null ? composer.viewModel.signingText : ""
                    color: Theme.mutedBrush
                }
            }

            // The message editor fills the rest of the strip's height.
            ScrollView {
                id: editorScroller
                objectName: "CommitMessageScroller"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: Theme.composer.editorMinHeight
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                TextArea {
                    id: editor
                    objectName: "CommitMessageEditor"
                    text: composer.viewModel !== null ? composer.viewModel.commitMessage : ""
                    onTextChanged: if (composer.viewModel !== null)
                                       composer.viewModel.commitMessage = editor.text
                    enabled: composer.viewModel !== null && !composer.writing
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    placeholderText: "Commit message"
                    font.pixelSize: Theme.composer.editorFontSize
                    Accessible.name: "Commit message"
                    // Tab leaves the editor for the amend box, as in any form; the message takes no tab characters.
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: amendBox
                }
            }

            // The action block.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.composer.actionSpacing

                MessageLine {
                    objectName: "CommitMessageHint"
                    text: composer.viewModel !== null ? composer.viewModel.messageHint : ""
                    font.pixelSize: Theme.composer.noteFontSize
                    color: Theme.warningTextBrush
                }
                RowLayout {
                    Layout.fillWidth: true

                    CheckBox {
                        id: amendBox
                        objectName: "AmendBox"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        Layout.topMargin: Theme.composer.amendMarginV
                        Layout.bottomMargin: Theme.composer.amendMarginV
                        text: "Amend last commit"
                        font.pixelSize: Theme.composer.amendFontSize
                        checked: composer.viewModel !== null && composer.viewModel.isAmending
                        enabled: composer.viewModel !== null && composer.viewModel.canAmend
                        onToggled: if (composer.viewModel !== null)
                                       composer.viewModel.isAmending = amendBox.checked
                        hoverEnabled: true

                        PlainToolTip {
                            objectName: "AmendBoxToolTip"
                            shown: amendBox.hovered
                            control: amendBox
                            text: "Replace the last commit instead of making a new one; the editor starts from its message"
                        }
                    }
                    CommandButton {
                        id: commit
                        objectName: "CommitButton"
                        StyleClass.names: ["primary"]
                        text: composer.viewModel !== null ? composer.viewModel.commitActionText : ""
                        toolTip: composer.viewModel !== null ? composer.viewModel.commitTip : ""
                        command: composer.viewModel !== null ? composer.viewModel.commitCommand : null
                        leftPadding: Theme.composer.commitPaddingH
                        rightPadding: Theme.composer.commitPaddingH
                        topPadding: Theme.composer.commitPaddingV
                        bottomPadding: Theme.composer.commitPaddingV
                        font.pixelSize: Theme.composer.commitFontSize
                    }
                }
                MessageLine {
                    objectName: "AmendWarning"
                    text: composer.viewModel !== null ? composer.viewModel.amendWarning : ""
                    font.pixelSize: Theme.composer.noteFontSize
                    color: Theme.warningTextBrush
                }
            }
        }
    }
}
