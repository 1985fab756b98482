import QtQuick
import QtQuick.Window
import Orvo

Window {
    width: 1180
    height: 760
    visible: true
    title: "Orvo - Git Client"
    color: Theme.surface
}
