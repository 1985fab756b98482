pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The Appearance section: the theme, switched at once and kept by the layout preferences.
Column {
    id: card

    property LayoutPreferences preferences: null

    spacing: Theme.settings.pageSpacing

    SettingsHeading {
        width: parent.width
        titleSize: Theme.settings.pageTitleFontSize
        title: "Appearance"
        note: "How Orvo looks on this computer."
    }
    SettingsCard {
        width: parent.width

        RowLayout {
            width: parent.width
            spacing: Theme.settings.cardColumnSpacing

            SettingsHeading {
                title: "Theme"
                note: "System follows your desktop, dark in Graphite; the others stay as chosen."
            }
            ComboBox {
                objectName: "ThemeSelector"
                Layout.minimumWidth: Theme.settings.selectorMinWidth
                Layout.alignment: Qt.AlignVCenter
                Accessible.name: "Theme"
                model: ["System theme", "White", "Espresso", "Graphite", "Obsidian", "Vantablack"]
                currentIndex: card.preferences !== null ? card.preferences.themeIndex : 0
                onActivated: (index) => {
                    if (card.preferences !== null)
                        card.preferences.themeIndex = index;
                }
            }
        }
    }
}
