pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The file status page's strip for a branch rewritten after it was pushed: how the branch and its upstream differ,
// with "Show in History" and "Force push with lease…", and, once that is pressed, the question in the same strip
// with "Keep remote" and "Force push", a thin bar while the push runs and the reason when it could not go ahead. It
// takes no room while there is nothing to offer. Its data context is the page's force-push view model.
Banner {
    id: banner

    property ForcePushViewModel viewModel: null
    readonly property ConfirmationBase replace: banner.viewModel !== null ? banner.viewModel.replace : null
    readonly property bool asking: banner.replace !== null && banner.replace.isOpen

    objectName: "ForcePushNotice"
    visible: banner.viewModel !== null && banner.viewModel.shows
    color: Theme.noticeTintBrush
    showsMessage: false
    iconKind: "push"
    iconSize: Theme.status.bannerIconSize
    iconColor: Theme.mineBrush
    spacing: Theme.status.bannerSpacing

    // A text of the strip, wrapped across its column.
    component StripText: PlainText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: Theme.status.bannerFontSize
    }

    // The offer.
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        visible: !banner.asking
        spacing: Theme.sync.bannerTextSpacing

        StripText {
            objectName: "ForcePushTitle"
            text: banner.viewModel !== null ? banner.viewModel.title : ""
            font.weight: Theme.controls.semibold
        }
        StripText {
            objectName: "ForcePushText"
            text: banner.viewModel !== null ? banner.viewModel.text : ""
        }
    }
    // The question.
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        visible: banner.asking
        spacing: Theme.sync.bannerTextSpacing

        StripText {
            objectName: "ForcePushQuestion"
            text: banner.viewModel !== null ? banner.viewModel.confirmTitle : ""
            font.weight: Theme.controls.semibold
        }
        StripText {
            objectName: "ForcePushQuestionText"
            text: banner.viewModel !== null ? banner.viewModel.confirmText : ""
        }
        ThinProgressBar {
            objectName: "ForcePushProgress"
            visible: banner.replace !== null && banner.replace.isRunning
        }
        FailureLine {
            objectName: "ForcePushFailure"
            text: banner.replace !== null ? banner.replace.message : ""
            font.pixelSize: Theme.status.bannerFontSize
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
