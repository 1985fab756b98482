pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// A section button on the settings window's left: a rounded fill (the hover colour under the pointer, the selected
// colour while checked) with the accent bar at its left and a semibold label while checked.
RadioButton {
    id: button

    hoverEnabled: true
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.settings.textFontSize
    font.weight: button.checked ? Font.DemiBold : Font.Normal
    padding: 0
    indicator: null

    background: Rectangle {
        objectName: "SectionFill"
        radius: Theme.settings.sectionRadius
        color: button.checked ? Theme.settingsSelected : button.hovered ? Theme.settingsHover : "transparent"

        Rectangle {
            objectName: "SectionBar"
            x: 0
            y: Theme.settings.sectionBarMarginV
            width: Theme.settings.sectionBarWidth
            height: Math.max(0, parent.height - 2 * Theme.settings.sectionBarMarginV)
            radius: Theme.settings.sectionBarRadius
            color: Theme.accentBrush
            visible: button.checked
        }
    }
    contentItem: PlainText {
        leftPadding: Theme.settings.sectionBarWidth + Theme.settings.sectionPaddingH
        rightPadding: Theme.settings.sectionPaddingH
        topPadding: Theme.settings.sectionPaddingV
        bottomPadding: Theme.settings.sectionPaddingV
        text: button.text
        font: button.font
        elide: Text.ElideRight
    }
}
