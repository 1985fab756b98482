import QtQuick
import QtQuick.Layouts
import Orvo

// The title bar: the application's icon and name at the left, the open repository's name centred on the window
// (cut with an ellipsis when long). Its data context is the shell view model. The repository name is plain text.
Rectangle {
    id: bar

    property ShellViewModel shell: null

    objectName: "TitleBar"
    implicitHeight: 30
    color: Theme.chrome

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredWidth: 150
            Layout.fillHeight: true

            Row {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 8

                Image {
                    objectName: "TitleIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    source: "qrc:/Orvo/Assets/orvo-16.png"
                    smooth: true
                    mipmap: true
                }
                Text {
                    objectName: "TitleAppName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Orvo - Git Client"
                    font.pixelSize: 12
                    color: Theme.muted
                }
            }
        }
        Text {
            objectName: "TitleRepositoryName"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: bar.shell !== null ? bar.shell.repositoryName : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: 600
            color: Theme.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        // Keeps the name centred on the window.
        Item {
            Layout.preferredWidth: 150
            Layout.fillHeight: true
        }
    }
}
