pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The last card of Integrations: how often Orvo fetches in the background, taking effect at once and kept by the
// layout preferences.
SettingsCard {
    id: card

    property AutoFetchViewModel autoFetch: null

    RowLayout {
        width: parent.width
        spacing: Theme.settings.cardColumnSpacing

        SettingsHeading {
            title: "Fetch automatically"
            note: "Orvo fetches the current branch's remote in the background, and when you come back to its window, so Pull and History show what others pushed. It never pulls or changes your files, never asks for a password, and after a sign-in failure it stops until you fetch yourself."
        }
        ComboBox {
            objectName: "AutoFetchInterval"
            Layout.minimumWidth: Theme.settings.selectorMinWidth
            Layout.alignment: Qt.AlignVCenter
            Accessible.name: "Fetch automatically"
            model: card.autoFetch !== null ? card.autoFetch.optionLabels : []
            currentIndex: card.autoFetch !== null ? card.autoFetch.selectedIndex : -1
            onActivated: (index) => {
                if (card.autoFetch !== null)
                    card.autoFetch.selectedIndex = index;
            }
        }
    }
}
