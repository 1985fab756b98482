import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The file status page's strip for a branch rewritten after it was pushed: how the branch and its upstream differ,
// with "Show in History" and "Force push with lease…", and, once that is pressed, the question in the same strip
// with "Keep remote" and "Force push", a thin bar while the push runs and the reason when it could not go ahead. It
// takes no room while there is nothing to offer. Its data context is the page's force-push view model.
Rectangle {
    id: banner

    property ForcePushViewModel viewModel: null
    readonly property ConfirmationBase replace: banner.viewModel !== null ? banner.viewModel.replace : null
    readonly property bool asking: banner.replace !== null && banner.replace.isOpen

    objectName: "ForcePushNotice"
    visible: banner.viewModel !== null && banner.viewModel.shows
    implicitHeight: row.implicitHeight + 2 * Theme.status.bannerPaddingV
    color: Theme.noticeTintBrush

    RowLayout {
        id: row
        anchors {
            fill: parent
            leftMargin: Theme.status.bannerPaddingH
            rightMargin: Theme.status.bannerPaddingH
            topMargin: Theme.status.bannerPaddingV
            bottomMargin: Theme.status.bannerPaddingV
        }
        spacing: Theme.status.bannerSpacing

        LineIcon {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Theme.status.bannerIconSize
            implicitHeight: Theme.status.bannerIconSize
            kind: "push"
            foreground: Theme.mineBrush
        }
        // The offer.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            visible: !banner.asking
            spacing: Theme.sync.bannerTextSpacing

            Text {
                objectName: "ForcePushTitle"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.status.bannerFontSize
                font.weight: Theme.controls.semibold
                color: Theme.textBrush
            }
            Text {
                objectName: "ForcePushText"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.status.bannerFontSize
                color: Theme.textBrush
            }
        }
        // The question.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            visible: banner.asking
            spacing: Theme.sync.bannerTextSpacing

            Text {
                objectName: "ForcePushQuestion"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.confirmTitle : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.status.bannerFontSize
                font.weight: Theme.controls.semibold
                color: Theme.textBrush
            }
            Text {
                objectName: "ForcePushQuestionText"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.confirmText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.status.bannerFontSize
                color: Theme.textBrush
            }
            ProgressBar {
                objectName: "ForcePushProgress"
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.controls.thinProgressHeight
                StyleClass.names: ["thin"]
                indeterminate: true
                visible: banner.replace !== null && banner.replace.isRunning
            }
            Text {
                objectName: "ForcePushFailure"
                Layout.fillWidth: true
                text: banner.replace !== null ? banner.replace.message : ""
                visible: text.length > 0
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.status.bannerFontSize
                color: Theme.diffRemovedBrush
            }
        }
        Row {
            Layout.alignment: Qt.AlignVCenter
            visible: !banner.asking
            spacing: Theme.sync.offerButtonSpacing

            CommandButton {
                objectName: "ShowRewrittenHistoryButton"
                anchors.verticalCenter: parent.verticalCenter
                StyleClass.names: ["link"]
                text: "Show in History"
                command: banner.viewModel !== null ? banner.viewModel.showHistoryCommand : null
            }
            CommandButton {
                id: request
                objectName: "RequestForcePushButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Force push with lease…"
                accessibleName: "Force push with lease"
                command: banner.viewModel !== null ? banner.viewModel.requestForcePushCommand : null
                font.pixelSize: Theme.status.bannerFontSize
                leftPadding: Theme.status.bannerButtonPaddingH
                rightPadding: Theme.status.bannerButtonPaddingH
                topPadding: Theme.status.bannerButtonPaddingV
                bottomPadding: Theme.status.bannerButtonPaddingV

                contentItem: Row {
                    spacing: Theme.status.bannerButtonSpacing

                    LineIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.status.bannerButtonIconSize
                        height: Theme.status.bannerButtonIconSize
                        kind: "push"
                        foreground: Theme.textBrush
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: request.text
                        textFormat: Text.PlainText
                        font: request.font
                        color: Theme.textBrush
                    }
                }
            }
        }
        Row {
            Layout.alignment: Qt.AlignVCenter
            visible: banner.asking
            spacing: Theme.sync.questionButtonSpacing

            CommandButton {
                objectName: "KeepRemoteButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Keep remote"
                command: banner.replace !== null ? banner.replace.cancelCommand : null
                font.pixelSize: Theme.status.bannerFontSize
                leftPadding: Theme.status.bannerButtonPaddingH
                rightPadding: Theme.status.bannerButtonPaddingH
                topPadding: Theme.status.bannerButtonPaddingV
                bottomPadding: Theme.status.bannerButtonPaddingV
            }
            CommandButton {
                id: confirm
                objectName: "ConfirmForcePushButton"
                anchors.verticalCenter: parent.verticalCenter
                StyleClass.names: ["danger"]
                text: "Force push"
                accessibleName: "Force push"
                command: banner.replace !== null ? banner.replace.confirmCommand : null
                font.pixelSize: Theme.status.bannerFontSize
                leftPadding: Theme.status.bannerButtonPaddingH
                rightPadding: Theme.status.bannerButtonPaddingH
                topPadding: Theme.status.bannerButtonPaddingV
                bottomPadding: Theme.status.bannerButtonPaddingV

                contentItem: Row {
                    spacing: Theme.status.bannerButtonSpacing

                    LineIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.status.bannerButtonIconSize
                        height: Theme.status.bannerButtonIconSize
                        kind: "push"
                        foreground: Theme.sync.onDangerBrush
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: confirm.text
                        textFormat: Text.PlainText
                        font: confirm.font
                        color: confirm.StyleClass.foreground
                    }
                }
            }
        }
    }
}
