pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The question before something is gone for good (a branch or tag deleted, a stash entry dropped, changes thrown
// away): its icon, a trash can unless set, on the danger plate and the confirming button in the danger look.
ConfirmationDialog {
    icon: "trash"
    iconColor: Theme.diffRemovedBrush
    plateColor: Theme.dangerTintBrush
    confirmClass: "danger"
}
