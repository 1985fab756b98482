pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The About section: the product and its version with the update check beside it (hidden without one), the licence
// and the open-source notices shipped beside the executable, the crash-log folder (its card hidden without one), and
// the maker's site at the foot.
Item {
    id: page

    property AboutActions actions: null
    // The update check of this window; none hides the update line and its buttons.
    property UpdateViewModel update: null

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: Theme.settings.pageSpacing

        SettingsHeading {
            titleSize: Theme.settings.pageTitleFontSize
            title: "About"
            note: "The Orvo running on this computer."
        }
        SettingsCard {
            objectName: "UpdateCard"
            Layout.fillWidth: true

            RowLayout {
                width: parent.width
                spacing: Theme.settings.cardColumnSpacing

                Column {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: Theme.settings.versionSpacing

                    SettingsText {
                        text: "Orvo"
                        font.pixelSize: Theme.settings.sidebarTitleFontSize
                        font.weight: Font.DemiBold
                    }
                    Row {
                        spacing: Theme.settings.versionSpacing

                        TextEdit {
                            objectName: "AppVersion"
                            readOnly: true
                            selectByMouse: true
                            textFormat: TextEdit.PlainText
                            text: page.actions !== null ? page.actions.version : ""
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: Theme.settings.textFontSize
                            color: Theme.textBrush
                            selectionColor: Theme.accentBrush
                        }
                        // The check's state after a dot, once asked: muted, in the accent colour while an update is
                        // offered.
                        Row {
                            objectName: "UpdateLine"
                            visible: page.update !== null
                            spacing: Theme.settings.versionSpacing

                            PlainText {
                                objectName: "UpdateSeparator"
                                visible: page.update !== null && page.update.hasStatus
                                text: "·"
                                font.pixelSize: Theme.settings.textFontSize
                                color: Theme.mutedBrush
                            }
                            PlainText {
                                objectName: "UpdateStatus"
                                visible: page.update !== null && page.update.hasStatus
                                text: page.update !== null ? page.update.status : ""
                                font.pixelSize: Theme.settings.textFontSize
                                color: page.update !== null && page.update.offersDownload ? Theme.accentBrush
                                                                                          : Theme.mutedBrush
                            }
                        }
                    }
                }
                // "Update" until an update is offered, then "Download" in its place.
                Item {
                    objectName: "UpdateActions"
                    Layout.alignment: Qt.AlignVCenter
                    visible: page.update !== null
                    implicitWidth: Math.max(checkButton.implicitWidth, downloadButton.implicitWidth)
                    implicitHeight: Math.max(checkButton.implicitHeight, downloadButton.implicitHeight)

                    CommandButton {
                        id: checkButton

                        objectName: "CheckForUpdate"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Update"
                        command: page.update !== null ? page.update.checkCommand : null
                        enabled: page.update !== null && page.update.canCheck
                        visible: page.update !== null && !page.update.offersDownload
                    }
                    CommandButton {
                        id: downloadButton

                        objectName: "DownloadUpdate"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Download"
                        command: page.update !== null ? page.update.downloadCommand : null
                        visible: page.update !== null && page.update.offersDownload
                    }
                }
            }
        }
        AboutCard {
            Layout.fillWidth: true
            heading: "License"
            buttonName: "OpenLicense"
            buttonText: "View license"
            onClicked: {
                if (page.actions !== null)
                    page.actions.showLicense();
            }
        }
        AboutCard {
            Layout.fillWidth: true
            heading: "Third-party notices"
            note: "Orvo is built with open-source components. Their licenses and notices ship with it."
            buttonName: "OpenNotices"
            buttonText: "View notices"
            onClicked: {
                if (page.actions !== null)
                    page.actions.showNotices();
            }
        }
        AboutCard {
            objectName: "CrashLogsCard"
            Layout.fillWidth: true
            visible: page.actions !== null && page.actions.crashLogs.length > 0
            heading: "Crash logs"
            note: "When an error stops Orvo, it writes what happened to a file here. Add the newest one to a bug report."
            path: page.actions !== null ? page.actions.crashLogs : ""
            buttonName: "OpenCrashLogs"
            buttonText: "Open folder"
            onClicked: {
                if (page.actions !== null)
                    page.actions.showCrashLogs();
            }
        }
    }
    Button {
        id: site

        objectName: "ZelmarSoftwareLink"
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: Theme.settings.siteMarginRight }
        visible: page.actions !== null
        hoverEnabled: true
        padding: 0
        opacity: site.hovered || site.pressed ? 1 : Theme.settings.siteOpacity
        Accessible.name: page.actions !== null ? page.actions.siteDomain.toLowerCase() : ""
        onClicked: {
            if (page.actions !== null)
                page.actions.showSite();
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        background: Item {}
        contentItem: PlainText {
            text: page.actions !== null ? page.actions.siteDomain.toUpperCase() : ""
            font.family: Theme.settings.siteFontFamily
            font.pixelSize: Theme.settings.siteFontSize
            font.weight: Font.DemiBold
            font.letterSpacing: Theme.settings.siteLetterSpacing
            color: site.hovered || site.pressed ? Theme.accentBrush : Theme.textBrush
        }
    }
}
