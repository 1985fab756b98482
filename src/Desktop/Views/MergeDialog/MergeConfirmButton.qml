pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The merge dialog's confirm button: a white icon before the side's action, cut with an ellipsis when the button is
// given less room than its text.
CommandButton {
    id: confirm

    property string iconKind: "merge"

    StyleClass.names: ["accent"]
    leftPadding: Theme.mergeDialog.footerButtonPaddingH
    rightPadding: Theme.mergeDialog.footerButtonPaddingH
    topPadding: Theme.mergeDialog.footerButtonPaddingV
    bottomPadding: Theme.mergeDialog.footerButtonPaddingV
    contentItem: RowLayout {
        spacing: Theme.mergeDialog.confirmSpacing

        LineIcon {
            Layout.preferredWidth: Theme.mergeDialog.confirmIconSize
            Layout.preferredHeight: Theme.mergeDialog.confirmIconSize
            Layout.alignment: Qt.AlignVCenter
            kind: confirm.iconKind
            foreground: Theme.mergeDialog.onAccentBrush
        }
        PlainText {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: confirm.text
            elide: Text.ElideRight
            font: confirm.font
            color: confirm.StyleClass.foreground
        }
    }
}
