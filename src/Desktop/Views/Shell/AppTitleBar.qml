pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The title bar: the application's icon and name at the left, the open repository's name centred on the window
// (cut with an ellipsis when long). Its data context is the shell view model. The repository name is plain text.
Rectangle {
    id: bar

    property ShellViewModel shell: null

    objectName: "TitleBar"
    implicitHeight: Theme.shell.titleBarHeight
    color: Theme.chromeBrush

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredWidth: Theme.shell.titleColumnWidth
            Layout.fillHeight: true

            Row {
                anchors {
                    left: parent.left
                    leftMargin: Theme.shell.titleMargin
                    verticalCenter: parent.verticalCenter
                }
                spacing: Theme.shell.titleSpacing

                Image {
                    objectName: "TitleIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.shell.titleIconSize
                    height: Theme.shell.titleIconSize
                    source: "qrc:/Orvo/Assets/orvo-16.png"
                    smooth: true
                    mipmap: true
                }
                PlainText {
                    objectName: "TitleAppName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Orvo - Git Client"
                    font.pixelSize: Theme.shell.titleFontSize
                    color: Theme.mutedBrush
                }
            }
        }
        PlainText {
            objectName: "TitleRepositoryName"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: bar.shell !== null ? bar.shell.repositoryName : ""
            font.pixelSize: Theme.shell.titleFontSize
            font.weight: Theme.controls.semibold
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        // Keeps the name centred on the window.
        Item {
            Layout.preferredWidth: Theme.shell.titleColumnWidth
            Layout.fillHeight: true
        }
    }
}
