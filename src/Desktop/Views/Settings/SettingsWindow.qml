pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The settings window: the sections on the left (Integrations, Git, Appearance, About), the chosen section on the
// right, the accounts status and Done at the bottom, and the GitLab entry and GitHub sign-in overlays above. Its
// builder gives it the accounts view model, the window's actions, the Git page's view model (none hides Git), the
// layout preferences (none hides Appearance), the auto-fetch view model (none hides its card), the About page's
// actions and its update check (none hides the check). Escape closes it unless an overlay takes the key.
Window {
    id: window

    property AccountsViewModel accounts: null
    property SettingsWindowActions actions: null
    property GitSettingsViewModel git: null
    property LayoutPreferences appearance: null
    property AutoFetchViewModel autoFetch: null
    property AboutActions about: null
    property UpdateViewModel update: null
    // "integrations", "git", "appearance" or "about".
    property string section: "integrations"

    // Empties the GitLab token box.
    function clearToken() {
        gitLabOverlay.clearToken();
    }

    title: "Orvo · Settings"
    // Every button in it takes the settings window's size and padding.
    StyleClass.names: ["settings"]
    width: Theme.settings.windowWidth
    height: Theme.settings.windowHeight
    minimumWidth: Theme.settings.windowMinWidth
    minimumHeight: Theme.settings.windowMinHeight
    color: Theme.settingsSurface

    // A section's button in the sidebar: checked while its section shows, and a click shows it.
    component Section: SettingsSectionButton {
        id: sectionButton

        property string section: ""

        width: parent.width
        checked: window.section === sectionButton.section
        onClicked: window.section = sectionButton.section
    }

    Item {
        objectName: "SettingsRoot"
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: window.close()

        RowLayout {
            anchors { fill: parent; margins: Theme.settings.windowMargin }
            spacing: Theme.settings.windowSpacing

            SettingsCard {
                id: sectionsCard

                Layout.preferredWidth: Theme.settings.sidebarWidth
                Layout.fillHeight: true
                padding: Theme.settings.sidebarPadding

                SettingsText {
                    width: parent.width
                    text: "Global settings"
                    font.pixelSize: Theme.settings.sidebarTitleFontSize
                    font.weight: Font.DemiBold
                    bottomPadding: Theme.settings.sidebarTitleGap
                }
                Section {
                    objectName: "IntegrationsSection"
                    text: "Integrations"
                    section: "integrations"
                }
                Section {
                    objectName: "GitSection"
                    visible: window.git !== null
                    text: "Git"
                    section: "git"
                }
                Section {
                    objectName: "AppearanceSection"
                    visible: window.appearance !== null
                    text: "Appearance"
                    section: "appearance"
                }
                Section {
                    objectName: "AboutSection"
                    text: "About"
                    section: "about"
                }
                // The foot sits at the card's bottom, below the sections' column.
                Column {
                    objectName: "SettingsFoot"
                    parent: sectionsCard
                    anchors {
                        left: parent.left
                        right: parent.right
                        bottom: parent.bottom
                        margins: sectionsCard.padding + Theme.settings.footMargin
                    }
                    spacing: Theme.settings.footSpacing

                    SettingsText {
                        width: parent.width
                        text: "orvo"
                        font.pixelSize: Theme.settings.footNameFontSize
                        font.weight: Font.Bold
                        opacity: Theme.settings.footNameOpacity
                    }
                    SettingsText {
                        width: parent.width
                        muted: true
                        text: "Your repositories. Your accounts."
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: Theme.settings.pageMarginTop
                Layout.rightMargin: Theme.settings.pageMarginRight
                Layout.bottomMargin: Theme.settings.pageMarginBottom
                spacing: Theme.settings.cardSpacing

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ScrollView {
                        objectName: "AccountsScroll"
                        anchors.fill: parent
                        visible: window.section === "integrations"
                        contentWidth: availableWidth
                        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                        Column {
                            width: parent.width
                            spacing: Theme.settings.pageSpacing

                            SettingsHeading {
                                width: parent.width
                                titleSize: Theme.settings.pageTitleFontSize
                                title: "Integrations"
                                note: "Connect your accounts for Fetch, Pull and Push."
                            }
                            ProviderAccountCard {
                                objectName: "GitHubAccountCard"
                                width: parent.width
                                accounts: window.accounts
                                heading: "GitHub"
                                note: "Sign in securely in your browser"
                                addButtonName: "AddGitHubButton"
                                addCommand: window.accounts !== null ? window.accounts.addGitHubCommand : null
                            }
                            ProviderAccountCard {
                                objectName: "GitLabAccountCard"
                                width: parent.width
                                accounts: window.accounts
                                heading: "GitLab"
                                note: "gitlab.com and self-managed servers"
                                addButtonName: "AddGitLabButton"
                                addCommand: window.accounts !== null ? window.accounts.addGitLabCommand : null
                                isGitLab: true
                            }
                            CredentialStoreCard {
                                objectName: "CredentialStoreCard"
                                width: parent.width
                                accounts: window.accounts
                            }
                            AutoFetchCard {
                                objectName: "AutoFetch"
                                width: parent.width
                                visible: window.autoFetch !== null
                                autoFetch: window.autoFetch
                            }
                        }
                    }
                    GitPage {
                        objectName: "Git"
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        visible: window.section === "git"
                        viewModel: window.git
                        onChooseGit: {
                            if (window.actions !== null)
                                window.actions.chooseGit();
                        }
                    }
                    AppearanceCard {
                        objectName: "Appearance"
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        visible: window.section === "appearance"
                        preferences: window.appearance
                    }
                    AboutPage {
                        objectName: "About"
                        anchors.fill: parent
                        visible: window.section === "about"
                        actions: window.about
                        update: window.update
                    }
                }

                Rectangle {
                    objectName: "SettingsFooterLine"
                    Layout.fillWidth: true
                    implicitHeight: Theme.settings.footerLineWidth
                    color: Theme.settingsLine
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.settings.footerSpacing

                    SettingsText {
                        objectName: "AccountStatus"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        visible: window.section === "integrations"
                        font.pixelSize: Theme.settings.smallFontSize
                        text: window.accounts !== null ? window.accounts.status : ""
                    }
                    Item {
                        Layout.fillWidth: true
                        visible: window.section !== "integrations"
                    }
                    Button {
                        objectName: "DoneButton"
                        text: "Done"
                        onClicked: window.close()
                    }
                }
            }
        }

        GitLabEntryDialog {
            id: gitLabOverlay

            objectName: "GitLabEntryOverlay"
            anchors.fill: parent
            accounts: window.accounts
            actions: window.actions
        }
        DeviceLoginDialog {
            objectName: "DeviceLoginOverlay"
            anchors.fill: parent
            accounts: window.accounts
        }
    }
}
