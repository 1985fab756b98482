pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A card of the settings window: the settings card colour with a thin line around, its content padded.
Rectangle {
    id: card

    default property alias content: body.data
    property real padding: Theme.settings.cardPadding

    implicitHeight: body.implicitHeight + 2 * card.padding
    color: Theme.settingsCard
    border.width: Theme.settings.cardBorderWidth
    border.color: Theme.settingsLine
    radius: Theme.settings.cardRadius

    Column {
        id: body

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: Theme.settings.cardSpacing
    }
}
