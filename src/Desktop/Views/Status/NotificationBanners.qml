import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// Three stacked strips across the window above the workspace: the error, the notice and the repository warning
// that the status bar state holds, in that order. A strip shows while its text is not empty and takes no room
// otherwise; none can be dismissed here. The warning strip grows up to its height limit and scrolls beyond it.
ColumnLayout {
    id: banners

    property StatusBarState statusBar: null

    spacing: 0

    Rectangle {
        objectName: "ErrorBanner"
        Layout.fillWidth: true
        visible: banners.statusBar !== null && banners.statusBar.hasError
        implicitHeight: errorText.implicitHeight + 2 * Theme.status.errorPaddingV
        color: Theme.dangerTintBrush

        Text {
            id: errorText
            objectName: "ErrorText"
            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                leftMargin: Theme.status.bannerPaddingH
                rightMargin: Theme.status.bannerPaddingH
            }
            text: banners.statusBar !== null ? banners.statusBar.errorMessage : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.status.bannerFontSize
            color: Theme.textBrush
        }
    }
    Rectangle {
        objectName: "NoticeBanner"
        Layout.fillWidth: true
        visible: banners.statusBar !== null && banners.statusBar.hasNotice
        implicitHeight: noticeText.implicitHeight + 2 * Theme.status.bannerPaddingV
        color: Theme.noticeTintBrush

        Text {
            id: noticeText
            objectName: "NoticeText"
            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                leftMargin: Theme.status.bannerPaddingH
                rightMargin: Theme.status.bannerPaddingH
            }
            text: banners.statusBar !== null ? banners.statusBar.notice : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.status.bannerFontSize
            color: Theme.textBrush
        }
    }
    Rectangle {
        objectName: "WarningBanner"
        Layout.fillWidth: true
        visible: banners.statusBar !== null && banners.statusBar.hasWarning
        implicitHeight: Math.min(warningText.implicitHeight + 2 * Theme.status.bannerPaddingV,
                                 Theme.status.warningMaxHeight)
        color: Theme.warningTintBrush

        ScrollView {
            id: warningScroll
            objectName: "WarningScroll"
            anchors {
                fill: parent
                leftMargin: Theme.status.bannerPaddingH
                rightMargin: Theme.status.bannerPaddingH
                topMargin: Theme.status.bannerPaddingV
                bottomMargin: Theme.status.bannerPaddingV
            }
            contentWidth: availableWidth
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            Text {
                id: warningText
                objectName: "WarningText"
                width: warningScroll.availableWidth
                text: banners.statusBar !== null ? banners.statusBar.repositoryWarning : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.status.bannerFontSize
                color: Theme.textBrush
            }
        }
    }
}
