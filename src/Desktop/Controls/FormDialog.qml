pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A dialog over a draft's form: open exactly while the form is. The dialog places its fields inside, and its
// notice line (a FormNotice) where its layout wants it; closeCommand is the draft's own cancel command.
DialogHost {
    id: dialog

    property Form form: null

    isOpen: dialog.form !== null && dialog.form.isOpen
}
