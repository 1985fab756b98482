import QtQuick
import QtQuick.Layouts
import Orvo

// A provider's card of the Integrations section: its name, the line under it, the add-account button and one row per
// signed-in account of that provider.
SettingsCard {
    id: card

    property AccountsViewModel accounts: null
    property string heading: ""
    property string note: ""
    property Command addCommand: null
    property string addButtonName: ""
    property var rows: []
    property bool offersReplace: false

    RowLayout {
        width: parent.width
        spacing: 12

        Column {
            Layout.fillWidth: true
            spacing: 3

            SettingsText {
                width: parent.width
                text: card.heading
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            SettingsText {
                width: parent.width
                muted: true
                text: card.note
            }
        }
        CommandButton {
            objectName: card.addButtonName
            text: "Add account  +"
            command: card.addCommand
        }
    }
    Column {
        width: parent.width

        Repeater {
            model: card.rows

            // A delegate reads the card through its id; Qt 6.4's qmllint takes every id outside a delegate for an
            // unqualified name.
            delegate: AccountRowView {
                accounts: card.accounts // qmllint disable unqualified
                offersReplace: card.offersReplace // qmllint disable unqualified
            }
        }
    }
}
