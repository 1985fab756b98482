pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The Git section: the git Orvo runs for every repository (program, version, how it was found and what it is set up
// with), any problem with it, choosing another git and forgetting that choice.
Column {
    id: page

    property GitSettingsViewModel viewModel: null
    // Asks for a git program and hands its path to the page's model.
    signal chooseGit()

    spacing: Theme.settings.pageSpacing

    SettingsHeading {
        width: parent.width
        titleSize: Theme.settings.pageTitleFontSize
        title: "Git"
        note: "The Git Orvo runs for every repository."
    }
    SettingsCard {
        width: parent.width

        Column {
            objectName: "GitFacts"
            width: parent.width
            spacing: Theme.settings.factSpacing

            Repeater {
                model: page.viewModel !== null ? page.viewModel.facts : []

                RowLayout {
                    id: fact

                    required property detailFact modelData

                    width: parent !== null ? parent.width : 0
                    spacing: Theme.settings.factColumnSpacing

                    SettingsText {
                        Layout.preferredWidth: Theme.settings.factLabelWidth
                        muted: true
                        text: fact.modelData.label
                    }
                    SettingsText {
                        Layout.fillWidth: true
                        font.pixelSize: Theme.settings.smallFontSize
                        text: fact.modelData.value
                    }
                }
            }
        }
        SettingsText {
            objectName: "GitMessage"
            width: parent.width
            muted: true
            visible: text.length > 0
            text: page.viewModel !== null ? page.viewModel.message : ""
        }
        Row {
            anchors.right: parent.right
            spacing: Theme.settings.buttonSpacing

            CommandButton {
                objectName: "ForgetGitChoiceButton"
                text: "Use the Git Orvo finds"
                visible: page.viewModel !== null && page.viewModel.isChosen
                command: page.viewModel !== null ? page.viewModel.forgetChoiceCommand : null
            }
            Button {
                objectName: "ChooseGitButton"
                text: "Choose git"
                onClicked: page.chooseGit()
            }
        }
    }
}
