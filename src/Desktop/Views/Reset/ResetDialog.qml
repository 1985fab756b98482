pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The question before the current branch moves back to a commit chosen in the history: the title names the branch
// and the commit, the subtitle how far it moves; the three modes (soft, mixed, hard) as radio buttons, hidden while
// a refusal says why the reset cannot run; what a hard reset loses for good, the warning about commits already on
// the upstream, a thin busy bar while the reset runs and its failure. "Reset" takes the danger look while hard is
// chosen. It never calls Git: the view model's question does.
ConfirmationDialog {
    id: dialog

    property ResetViewModel reset: null

    confirmation: dialog.reset !== null ? dialog.reset.question : null
    title: dialog.reset !== null ? dialog.reset.title : ""
    icon: "reset"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    confirmText: "Reset"
    confirmExtraClass: dialog.reset !== null && dialog.reset.isHard ? "danger" : ""
    // Either the refusal or the options shows.
    showsOwnLines: true
    cancelButtonName: "CancelResetButton"
    confirmButtonName: "ConfirmResetButton"

    // The dialog's own lines, made when it first opens.
    lazyContent: Component {
        DialogBody {

            DialogWarning {
                objectName: "ResetRefusal"
                visible: dialog.reset !== null && dialog.reset.hasRefusal
                text: dialog.reset !== null ? dialog.reset.refusal : ""
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.rewrite.optionSpacing
                visible: dialog.reset !== null && !dialog.reset.hasRefusal

                ModeOption {
                    objectName: "ResetSoftOption"
                    title: "Soft"
                    description: "Keep the changes of the leaving commits, staged."
                    checked: dialog.reset !== null && dialog.reset.isSoft
                    onToggled: {
                        if (dialog.reset !== null)
                            dialog.reset.isSoft = checked;
                    }
                }
                ModeOption {
                    objectName: "ResetMixedOption"
                    title: "Mixed"
                    description: "Keep the changes of the leaving commits in the working tree, unstaged."
                    checked: dialog.reset !== null && dialog.reset.isMixed
                    onToggled: {
                        if (dialog.reset !== null)
                            dialog.reset.isMixed = checked;
                    }
                }
                ModeOption {
                    objectName: "ResetHardOption"
                    title: "Hard"
                    description: "Discard those changes and every uncommitted change; the tracked files become this commit's."
                    checked: dialog.reset !== null && dialog.reset.isHard
                    onToggled: {
                        if (dialog.reset !== null)
                            dialog.reset.isHard = checked;
                    }
                }
            }
            DialogWarning {
                objectName: "ResetLoss"
                visible: text.length > 0
                text: dialog.reset !== null ? dialog.reset.loss : ""
                color: Theme.diffRemovedBrush
            }
            DialogWarning {
                objectName: "ResetPushedWarning"
                visible: text.length > 0
                text: dialog.reset !== null ? dialog.reset.pushedWarning : ""
            }
        }
    }

    // One mode: its title above its description; the title is its accessible name. The three share their column,
    // so checking one unchecks the others.
    component ModeOption: RadioButton {
        id: option

        property string title: ""
        property string description: ""

        Layout.fillWidth: true
        // With a text the mark sits at the left edge, beside the title and its description; without one the
        // style centres it over them.
        text: option.title
        Accessible.name: option.title
        contentItem: ColumnLayout {
            spacing: Theme.rewrite.optionTextSpacing

            PlainText {
                Layout.fillWidth: true
                leftPadding: option.indicator !== null ? option.indicator.width + option.spacing : 0
                text: option.title
                font.pixelSize: Theme.rewrite.optionTitleFontSize
                font.weight: Theme.rewrite.optionTitleWeight
            }
            PlainText {
                Layout.fillWidth: true
                leftPadding: option.indicator !== null ? option.indicator.width + option.spacing : 0
                text: option.description
                wrapMode: Text.Wrap
                font.pixelSize: Theme.rewrite.optionDescriptionFontSize
                color: Theme.mutedBrush
            }
        }
    }
}
