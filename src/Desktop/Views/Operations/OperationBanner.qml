pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The strip across the top of every page shown while a multi-step operation is in progress: the operation's
// heading, its direction and what remains, how far it has come (a bar and a count, shown only with a direction),
// the alarm tint while resolved files still hold conflict markers, and the way back to the staged files (the
// navigator's). The host page sets its properties; the banner keeps nothing else.
Item {
    id: banner

    property string title: ""
    // An empty direction also hides the progress block.
    property string direction: ""
    property string remaining: ""
    // A percentage, 0 to 100.
    property real progress: 0
    property string progressText: ""
    property bool isAlarm: false
    property Navigator navigator: null

    implicitHeight: row.implicitHeight + 2 * Theme.merge.bannerPaddingV

    Rectangle {
        objectName: "Banner"
        anchors.fill: parent
        color: banner.isAlarm ? Theme.dangerTintBrush : Theme.warningTintBrush
    }
    RowLayout {
        id: row
        anchors {
            fill: parent
            leftMargin: Theme.merge.bannerPaddingH
            rightMargin: Theme.merge.bannerPaddingH
            topMargin: Theme.merge.bannerPaddingV
            bottomMargin: Theme.merge.bannerPaddingV
        }
        spacing: Theme.merge.bannerColumnSpacing

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.merge.bannerLineSpacing

            TitleText {
                objectName: "BannerTitle"
                Layout.fillWidth: true
                text: banner.title
                font.pixelSize: Theme.merge.bannerTitleFontSize
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                PlainText {
                    objectName: "BannerDirection"
                    Layout.alignment: Qt.AlignTop
                    Layout.rightMargin: text.length > 0 ? Theme.merge.bannerDirectionMargin : 0
                    visible: text.length > 0
                    text: banner.direction
                    font.pixelSize: Theme.merge.bannerTextFontSize
                    font.weight: Theme.controls.semibold
                }
                PlainText {
                    objectName: "BannerRemaining"
                    Layout.fillWidth: true
                    text: banner.remaining
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.merge.bannerTextFontSize
                }
            }
        }
        ColumnLayout {
            objectName: "BannerProgress"
            Layout.preferredWidth: Theme.merge.bannerProgressWidth
            Layout.maximumWidth: Theme.merge.bannerProgressWidth
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.merge.bannerProgressSpacing
            visible: banner.direction.length > 0

            // The share done on a divider-coloured track.
            Rectangle {
                id: progressTrack
                objectName: "BannerProgressBar"
                Layout.fillWidth: true
                implicitHeight: Theme.merge.progressHeight
                radius: Theme.merge.progressRadius
                color: Theme.dividerBrush

                Rectangle {
                    objectName: "BannerProgressFill"
                    width: parent.width * Math.max(0, Math.min(100, banner.progress)) / 100
                    height: parent.height
                    radius: progressTrack.radius
                    color: Theme.previewAddedBrush
                }
            }
            PlainText {
                objectName: "BannerProgressText"
                Layout.alignment: Qt.AlignRight
                text: banner.progressText
                font.pixelSize: Theme.merge.progressTextFontSize
                color: Theme.mutedBrush
            }
        }
        CommandButton {
            objectName: "ReviewStagedButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Review staged files"
            command: banner.navigator !== null ? banner.navigator.showFileStatusCommand : null
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.merge.reviewFontSize
        }
    }
}
