import QtQuick
import Orvo

// A card of the settings window: the settings card colour with a thin line around, its content padded.
Rectangle {
    id: card

    default property alias content: body.data
    property int padding: 18

    implicitHeight: body.implicitHeight + 2 * card.padding
    color: Theme.settingsCard
    border.width: 1
    border.color: Theme.settingsLine
    radius: 8

    Column {
        id: body

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 12
    }
}
