pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The thin busy strip across its layout's width while work runs (the style draws the class "thin" as a sweep); a
// view says when it shows.
ProgressBar {
    Layout.fillWidth: true
    Layout.preferredHeight: Theme.controls.thinProgressHeight
    StyleClass.names: ["thin"]
    indeterminate: true
}
