pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The commits a merge or rebase preview lists (each its id, shortId, subject, author and dateText): one 23-pixel
// row each with the short id, the subject, the author and the date, the full id in the row's tool tip.
ColumnLayout {
    id: list

    // The rows (previewCommitRow values) as the summary hands them, whole, for the repeater: Qt 6.4 holds a list of
    // value types only as a var.
    property var commits: []

    spacing: 0

    Repeater {
        model: list.commits
        delegate: Item {
            id: commitRow

            required property previewCommitRow modelData

            Layout.fillWidth: true
            implicitHeight: Theme.mergeDialog.commitRowHeight

            HoverTip {
                text: commitRow.modelData.id
            }
            RowLayout {
                anchors.fill: parent
                spacing: 0

                PlainText {
                    Layout.preferredWidth: Theme.mergeDialog.commitIdWidth
                    Layout.alignment: Qt.AlignVCenter
                    text: commitRow.modelData.shortId
                    font.family: Theme.mergeDialog.codeFontFamily
                    font.pixelSize: Theme.mergeDialog.smallFontSize
                    color: Theme.mutedBrush
                }
                PlainText {
                    Layout.fillWidth: true
                    Layout.rightMargin: Theme.mergeDialog.commitSubjectGap
                    Layout.alignment: Qt.AlignVCenter
                    text: commitRow.modelData.subject
                    elide: Text.ElideRight
                    font.pixelSize: Theme.mergeDialog.bodyFontSize
                }
                PlainText {
                    Layout.preferredWidth: Theme.mergeDialog.commitAuthorWidth
                    Layout.alignment: Qt.AlignVCenter
                    text: commitRow.modelData.author
                    elide: Text.ElideRight
                    font.pixelSize: Theme.mergeDialog.smallFontSize
                    color: Theme.mutedBrush
                }
                PlainText {
                    Layout.preferredWidth: Theme.mergeDialog.commitDateWidth
                    Layout.alignment: Qt.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    text: commitRow.modelData.dateText
                    font.pixelSize: Theme.mergeDialog.smallFontSize
                    color: Theme.mutedBrush
                }
            }
        }
    }
}
