import QtQuick
import QtQuick.Window

Window {
    width: 1100
    height: 720
    visible: true
    title: "Orvo - Git Client"
}
