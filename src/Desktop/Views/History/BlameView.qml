pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The blame view: one file line by line, each line with the commit that last wrote it (a label on the first line of
// each run of lines from one commit, a stripe whose strength says how recent the commit is, the line number and the
// text). It covers the page while the blame view model is open; its back button, Escape and "Show commit" close it.
// The two options re-read the blame; the bar under the list shows the chosen line's commit with "Show commit" and
// "Blame before it".
Rectangle {
    id: view

    property BlameViewModel blame: null

    // The age stripe's opacity: 0.15 for the oldest commit time of the file, 1.0 for the newest.
    function ageOpacity(age: int): real {
        return age * Theme.details.stripeOpacityStep + Theme.details.stripeOldestOpacity;
    }
    function select(index: int) {
        if (view.blame === null || lines.count === 0)
            return;
        view.blame.selectedIndex = Math.max(0, Math.min(index, lines.count - 1));
        lines.positionViewAtIndex(view.blame.selectedIndex, ListView.Contain);
    }

    objectName: "BlameView"
    color: Theme.surfaceBrush
    visible: view.blame !== null && view.blame.isOpen
    FocusOnOpen.target: lines

    Keys.onEscapePressed: {
        if (view.blame !== null)
            view.blame.closeCommand.execute(undefined);
    }

    // Clicks that miss every control stay in the view, so the page under it never gets them.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HeaderStrip {
            objectName: "BlameHeader"
            Layout.fillWidth: true
            paddingH: Theme.details.blameHeaderPaddingH
            paddingV: Theme.details.blameHeaderPaddingV
            spacing: Theme.details.blameHeaderSpacing

            CommandButton {
                objectName: "CloseBlameButton"
                Layout.alignment: Qt.AlignVCenter
                StyleClass.names: ["scope"]
                command: view.blame !== null ? view.blame.closeCommand : null
                toolTip: "Back"
                accessibleName: "Back"
                contentItem: LineIcon {
                    implicitWidth: Theme.details.blameBackIconSize
                    implicitHeight: Theme.details.blameBackIconSize
                    kind: "back"
                    foreground: Theme.textBrush
                }
            }
            LineIcon {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: Theme.details.blameFileIconSize
                implicitHeight: Theme.details.blameFileIconSize
                kind: "file"
                foreground: Theme.mutedBrush
            }
            PlainText {
                objectName: "BlamePath"
                Layout.alignment: Qt.AlignVCenter
                text: view.blame !== null ? view.blame.path : ""
                font.pixelSize: Theme.details.blamePathFontSize
                font.weight: Theme.controls.semibold
            }
            PlainText {
                objectName: "BlameVersion"
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true
                text: view.blame !== null ? view.blame.version : ""
                elide: Text.ElideRight
                font.pixelSize: Theme.details.blameVersionFontSize
                color: Theme.mutedBrush
            }
            CheckBox {
                id: ignoreWhitespace
                objectName: "IgnoreWhitespaceBox"
                Layout.alignment: Qt.AlignVCenter
                text: "Ignore whitespace"
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.details.blameOptionFontSize
                checked: view.blame !== null && view.blame.ignoreWhitespace
                onToggled: {
                    if (view.blame !== null)
                        view.blame.ignoreWhitespace = checked;
                }
                Keys.onEscapePressed: view.blame.closeCommand.execute(undefined)

                PlainToolTip {
                    shown: ignoreWhitespace.hovered
                    text: "A line that only changed its whitespace keeps the commit that wrote it"
                }
            }
            CheckBox {
                id: detectMoves
                objectName: "DetectMovesBox"
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: Theme.details.blameOptionsMargin
                Layout.leftMargin: Theme.details.blameOptionsSpacing - Theme.details.blameHeaderSpacing
                text: "Detect moved lines"
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.details.blameOptionFontSize
                checked: view.blame !== null && view.blame.detectMoves
                onToggled: {
                    if (view.blame !== null)
                        view.blame.detectMoves = checked;
                }
                Keys.onEscapePressed: view.blame.closeCommand.execute(undefined)

                PlainToolTip {
                    shown: detectMoves.hovered
                    text: "Lines moved within the file, or copied from another file changed in the same commit, keep the commit that wrote them"
                }
            }
        }
        // The busy bar's row is always there, so the list never moves when a read starts or ends.
        Item {
            Layout.fillWidth: true
            implicitHeight: Theme.details.busyHeight

            ProgressBar {
                objectName: "BlameBusy"
                anchors.fill: parent
                indeterminate: true
                visible: view.blame !== null && view.blame.isBusy
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            KeyedRowListView {
                id: lines
                objectName: "BlameLines"
                focus: true
                anchors.fill: parent
                flickableDirection: Flickable.AutoFlickIfNeeded
                contentWidth: Math.max(width, Theme.details.stripeWidth + Theme.details.labelWidth
                    + Theme.details.numberWidth + lines.widestText + Theme.details.labelPaddingH)
                currentIndex: view.blame !== null ? view.blame.selectedIndex : -1
                rows: view.blame !== null ? view.blame.rows : null
                reuseItems: true
                // Rows are made for the lines in sight only: the first frame of a blame makes no more than it shows.
                cacheBuffer: 0
                Accessible.name: "Blamed lines"
                ScrollBar.horizontal: ScrollBar {}

                property real widestText: 0

                Keys.onUpPressed: view.select(lines.currentIndex - 1)
                Keys.onDownPressed: view.select(lines.currentIndex + 1)
                Keys.onPressed: event => {
                    const page = Math.max(1, Math.floor(lines.height / Theme.details.lineHeight));
                    if (event.key === Qt.Key_Home) {
                        view.select(0);
                    } else if (event.key === Qt.Key_End) {
                        view.select(lines.count - 1);
                    } else if (event.key === Qt.Key_PageDown) {
                        view.select(lines.currentIndex + page);
                    } else if (event.key === Qt.Key_PageUp) {
                        view.select(lines.currentIndex - page);
                    } else {
                        return;
                    }
                    event.accepted = true;
                }
                Keys.onEscapePressed: {
                    if (view.blame !== null)
                        view.blame.closeCommand.execute(undefined);
                }

                rowDelegate: Rectangle {
                    id: line
                    objectName: "BlameLine"

                    required property int index
                    required property int number
                    required property string text
                    required property string label
                    required property bool startsBlock
                    required property int age
                    required property codeTokens tokens
                    readonly property bool selected: ListView.isCurrentItem

                    width: lines.contentWidth
                    height: Theme.details.lineHeight
                    color: line.selected ? Theme.selectedBrush : Theme.surfaceBrush
                    Accessible.name: line.text
                    Accessible.role: Accessible.ListItem

                    // The divider above the first line of each block, the file's first line too.
                    Rectangle {
                        objectName: "BlockStart"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        height: 1
                        color: Theme.dividerBrush
                        visible: line.startsBlock
                    }
                    Rectangle {
                        objectName: "AgeStripe"
                        x: 0
                        width: Theme.details.stripeWidth
                        height: parent.height
                        color: Theme.accentBrush
                        opacity: view.ageOpacity(line.age)
                    }
                    PlainText {
                        objectName: "BlameLabel"
                        x: Theme.details.stripeWidth + Theme.details.labelPaddingH
                        width: Theme.details.labelWidth - 2 * Theme.details.labelPaddingH
                        anchors.verticalCenter: parent.verticalCenter
                        visible: line.startsBlock
                        text: line.label
                        elide: Text.ElideRight
                        font.pixelSize: Theme.details.labelFontSize
                        color: Theme.mutedBrush
                    }
                    PlainText {
                        objectName: "BlameLineNumber"
                        x: Theme.details.stripeWidth + Theme.details.labelWidth
                        width: Theme.details.numberWidth - Theme.details.labelPaddingH
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: line.number
                        font.family: Theme.controls.codeFontFamily
                        font.pixelSize: Theme.details.codeFontSize
                        color: Theme.mutedBrush
                    }
                    CodeTextBlock {
                        objectName: "BlameCode"
                        x: Theme.details.stripeWidth + Theme.details.labelWidth + Theme.details.numberWidth
                        width: Math.max(implicitWidth, 1)
                        height: parent.height
                        code: line.text
                        tokens: line.tokens
                        foreground: Theme.textBrush
                        font.family: Theme.controls.codeFontFamily
                        font.pixelSize: Theme.details.codeFontSize
                        onImplicitWidthChanged: lines.widestText = Math.max(lines.widestText, implicitWidth)
                    }
                    TapHandler {
                        acceptedButtons: Qt.LeftButton
                        onTapped: {
                            lines.forceActiveFocus();
                            view.select(line.index);
                        }
                    }
                }
            }
            PlainText {
                objectName: "BlameMessage"
                anchors.fill: parent
                anchors.margins: Theme.details.blameMessageMargin
                visible: text.length > 0
                text: view.blame !== null ? view.blame.message : ""
                wrapMode: Text.Wrap
                color: Theme.mutedBrush
            }
        }
        Rectangle {
            objectName: "BlameCommitBar"
            Layout.fillWidth: true
            visible: view.blame !== null && view.blame.hasSelectedRow
            implicitHeight: bar.implicitHeight + 2 * Theme.details.barPaddingV + 1
            color: Theme.chromeBrush

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 1
                color: Theme.dividerBrush
            }
            RowLayout {
                id: bar
                anchors.fill: parent
                anchors.leftMargin: Theme.details.barPaddingH
                anchors.rightMargin: Theme.details.barPaddingH
                anchors.topMargin: Theme.details.barPaddingV + 1
                anchors.bottomMargin: Theme.details.barPaddingV
                spacing: Theme.details.barSpacing

                PlainText {
                    objectName: "BlameSummary"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: view.blame !== null ? view.blame.summary : ""
                    elide: Text.ElideRight
                    font.pixelSize: Theme.details.barFontSize
                }
                CommandButton {
                    objectName: "ShowBlameCommitButton"
                    text: "Show commit"
                    font.pixelSize: Theme.details.barFontSize
                    command: view.blame !== null ? view.blame.showCommitCommand : null
                }
                CommandButton {
                    objectName: "BlameBeforeButton"
                    text: "Blame before it"
                    font.pixelSize: Theme.details.barFontSize
                    command: view.blame !== null ? view.blame.blameBeforeCommand : null
                }
            }
        }
    }
}
