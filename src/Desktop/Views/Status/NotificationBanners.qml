pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// Three stacked strips across the window above the workspace: the error, the notice and the repository warning
// that the status bar state holds, in that order. A strip shows while its text is not empty and takes no room
// otherwise; none can be dismissed here. The warning strip grows up to its height limit and scrolls beyond it; while
// the repository has a recovery index a stopped write left, it offers at its right to keep that index for review or
// to discard it, and while a Git program that no longer runs left index.lock alone, to remove that lock.
ColumnLayout {
    id: banners

    property StatusBarState statusBar: null
    // The open repository's recovery index actions, shown in the warning strip while it has a recovery index.
    property RecoveryIndexViewModel recovery: null

    spacing: 0

    Banner {
        objectName: "ErrorBanner"
        Layout.fillWidth: true
        visible: banners.statusBar !== null && banners.statusBar.hasError
        paddingV: Theme.status.errorPaddingV
        color: Theme.dangerTintBrush
        textName: "ErrorText"
        text: banners.statusBar !== null ? banners.statusBar.errorMessage : ""
    }
    Banner {
        objectName: "NoticeBanner"
        Layout.fillWidth: true
        visible: banners.statusBar !== null && banners.statusBar.hasNotice
        color: Theme.noticeTintBrush
        textName: "NoticeText"
        text: banners.statusBar !== null ? banners.statusBar.notice : ""
    }
    Banner {
        objectName: "WarningBanner"
        Layout.fillWidth: true
        visible: banners.statusBar !== null && banners.statusBar.hasWarning
        implicitHeight: Math.min(Math.max(warningText.implicitHeight,
                                          recoveryActions.visible ? recoveryActions.implicitHeight : 0)
                                 + 2 * Theme.status.bannerPaddingV,
                                 Theme.status.warningMaxHeight)
        color: Theme.warningTintBrush
        showsMessage: false
        spacing: Theme.status.bannerSpacing

        ScrollView {
            id: warningScroll
            objectName: "WarningScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The text takes the width the actions leave.
            Layout.preferredWidth: 0
            contentWidth: availableWidth
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            PlainText {
                id: warningText
                objectName: "WarningText"
                width: warningScroll.availableWidth
                text: banners.statusBar !== null ? banners.statusBar.repositoryWarning : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.status.bannerFontSize
            }
        }
        // The way out of a recovery index a stopped write left, while the repository has one.
        RowLayout {
            id: recoveryActions
            objectName: "RecoveryIndexActions"
            Layout.alignment: Qt.AlignVCenter
            visible: banners.recovery !== null && banners.recovery.shows
            spacing: Theme.status.bannerSpacing

            BannerButton {
                objectName: "KeepRecoveryIndexButton"
                visible: banners.recovery !== null && !banners.recovery.removesLock
                text: "Keep for review"
                toolTip: "Rename the recovery index in the Git directory, so that it no longer blocks changes"
                command: banners.recovery !== null ? banners.recovery.keepCommand : null
            }
            BannerButton {
                objectName: "DiscardRecoveryIndexButton"
                visible: banners.recovery !== null && !banners.recovery.removesLock
                text: "Discard…"
                toolTip: "Delete the recovery index, after a question"
                command: banners.recovery !== null ? banners.recovery.discardCommand : null
            }
            BannerButton {
                objectName: "RemoveIndexLockButton"
                visible: banners.recovery !== null && banners.recovery.removesLock
                text: "Remove lock…"
                toolTip: "Delete the index.lock a Git program that is no longer running left, after a question"
                command: banners.recovery !== null ? banners.recovery.discardCommand : null
            }
        }
    }
}
