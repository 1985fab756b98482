pragma ComponentBehavior: Bound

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

            PlainText {
                objectName: "ForcePushTitle"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.title : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.status.bannerFontSize
                font.weight: Theme.controls.semibold
            }
            PlainText {
                objectName: "ForcePushText"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.text : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.status.bannerFontSize
            }
        }
        // The question.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            visible: banner.asking
            spacing: Theme.sync.bannerTextSpacing

            PlainText {
                objectName: "ForcePushQuestion"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.confirmTitle : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.status.bannerFontSize
                font.weight: Theme.controls.semibold
            }
            PlainText {
                objectName: "ForcePushQuestionText"
                Layout.fillWidth: true
                text: banner.viewModel !== null ? banner.viewModel.confirmText : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.status.bannerFontSize
            }
            ProgressBar {
                objectName: "ForcePushProgress"
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.controls.thinProgressHeight
                StyleClass.names: ["thin"]
                indeterminate: true
                visible: banner.replace !== null && banner.replace.isRunning
            }
            PlainText {
                objectName: "ForcePushFailure"
                Layout.fillWidth: true
                text: banner.replace !== null ? banner.replace.message : ""
                visible: text.length > 0
                wrapMode: Text.Wrap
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
            IconBannerButton {
                objectName: "RequestForcePushButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Force push with lease…"
                accessibleName: "Force push with lease"
                command: banner.viewModel !== null ? banner.viewModel.requestForcePushCommand : null
                iconKind: "push"
            }
        }
        Row {
            Layout.alignment: Qt.AlignVCenter
            visible: banner.asking
            spacing: Theme.sync.questionButtonSpacing

            BannerButton {
                objectName: "KeepRemoteButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Keep remote"
                command: banner.replace !== null ? banner.replace.cancelCommand : null
            }
            IconBannerButton {
                id: confirm
                objectName: "ConfirmForcePushButton"
                anchors.verticalCenter: parent.verticalCenter
                StyleClass.names: ["danger"]
                text: "Force push"
                accessibleName: "Force push"
                command: banner.replace !== null ? banner.replace.confirmCommand : null
                iconKind: "push"
                iconColor: Theme.sync.onDangerBrush
                labelColor: confirm.StyleClass.foreground
            }
        }
    }
}
