pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// Whether tokens can be kept in the credential store, the choice to keep the next sign-in for this session only, and
// retrying the store after unlocking it.
SettingsCard {
    id: card

    property AccountsViewModel accounts: null

    enabled: card.accounts !== null && card.accounts.isIdle

    SettingsText {
        objectName: "VaultText"
        width: parent.width
        muted: true
        text: card.accounts !== null ? card.accounts.vaultText : ""
    }
    CheckBox {
        objectName: "MemoryOnlyCheck"
        text: "Remember only until Orvo closes"
        checked: card.accounts !== null && card.accounts.memoryOnly
        onToggled: {
            if (card.accounts !== null)
                card.accounts.memoryOnly = checked;
        }
    }
    CommandButton {
        objectName: "RetryStorageButton"
        text: "Retry credential store"
        command: card.accounts !== null ? card.accounts.retryStorageCommand : null
    }
}
