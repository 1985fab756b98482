pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The edit-commits dialog: the commits of the current branch from a chosen commit up to the tip, each a row with its
// grip, what happens to it (pick, reword, squash, fixup, drop), its short id and subject; the move buttons; the
// message of the chosen commit's group (editable only when it is reworded or squashed); the warning about commits
// already on the upstream, the refusal while the plan cannot run, a thin busy bar while it runs and its failure.
// Rows move with the buttons, with Alt+Up and Alt+Down while the keyboard is in the list, and by dragging a grip:
// every move goes through the view model, which moves the row, re-plans and selects it; the list follows its rows.
// It never calls Git: the view model's question does.
ConfirmationDialog {
    id: dialog

    property RewriteViewModel rewrite: null
    // The row whose grip is being dragged, or none.
    property RewriteRow dragged: null
    // The list of the rows, once the dialog's lines are made; none before.
    property RowListView rowList: null

    // The place of the row under a position of the list: the first realised row whose bottom lies below it, else
    // the last realised row above it; rows that are not realised are skipped.
    function placeAt(y: real): int {
        const rows = dialog.rowList;
        let result = 0;
        if (rows === null)
            return result;
        for (let index = 0; index < rows.count; ++index) {
            const item = rows.itemAtIndex(index);
            if (item === null)
                continue;
            const top = item.mapToItem(rows, 0, 0).y;
            if (top + item.height > y)
                return index;
            result = index;
        }
        return result;
    }
    // The list shows the view model's selection. A moved row keeps being the list's current one by itself: the list
    // follows its model's moves.
    function showSelection() {
        const rows = dialog.rowList;
        if (dialog.rewrite === null || dialog.rewrite.rows === null || rows === null)
            return;
        const index = dialog.rewrite.rows.indexOf(dialog.rewrite.selectedRow);
        if (rows.currentIndex !== index)
            rows.currentIndex = index;
        if (index >= 0)
            rows.positionViewAtIndex(index, ListView.Contain);
    }
    // Alt+Up and Alt+Down while the keyboard is in the list (the list, or a control in a row), seen before the list
    // or the control: the selected row moves one place when it can, and the key is taken either way. Any other key,
    // or these with other modifiers, is left alone.
    function moveByKey(event: KeyEvent) {
        if (dialog.rewrite === null || event.modifiers !== Qt.AltModifier
            || (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)) {
            event.accepted = false;
            return;
        }
        const command = event.key === Qt.Key_Up ? dialog.rewrite.moveUpCommand : dialog.rewrite.moveDownCommand;
        if (command.canExecute())
            command.execute();
        event.accepted = true;
    }

    confirmation: dialog.rewrite !== null ? dialog.rewrite.question : null
    title: dialog.rewrite !== null ? dialog.rewrite.title : ""
    dialogWidth: Theme.rewrite.dialogWidth
    icon: "rebase"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    confirmText: "Edit commits"
    cancelButtonName: "CancelRewriteButton"
    confirmButtonName: "StartRewriteButton"
    FocusOnOpen.target: dialog.openingFocus

    Connections {
        target: dialog.rewrite
        function onSelectedRowChanged() {
            dialog.showSelection();
        }
    }
    // The dialog's own lines, made when it first opens.
    lazyContent: Component {
        DialogBody {
            Component.onCompleted: {
                dialog.rowList = rows;
                dialog.openingFocus = rows;
                dialog.showSelection();
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.rewrite.columnSpacing

                RowListView {
                    id: rows
                    objectName: "RewriteRows"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredHeight: Math.min(rows.contentHeight, Theme.rewrite.listMaxHeight)
                    rightMargin: Theme.rewrite.listRightPadding
                    clip: true
                    focus: true
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    boundsBehavior: Flickable.StopAtBounds
                    // A drag moves rows, never the list.
                    interactive: dialog.dragged === null
                    highlightMoveDuration: 0
                    Keys.priority: Keys.BeforeItem
                    Keys.onPressed: (event) => dialog.moveByKey(event)
                    rows: dialog.rewrite !== null ? dialog.rewrite.rows : null
                    Accessible.name: "Commits to edit"
                    Accessible.role: Accessible.List
                    onCurrentIndexChanged: {
                        if (dialog.rewrite === null || dialog.rewrite.rows === null)
                        return;
                        const row = dialog.rewrite.rows.rowAt(rows.currentIndex);
                        if (row !== null && dialog.rewrite.selectedRow !== row)
                        dialog.rewrite.selectedRow = row;
                    }
                    rowDelegate: Item {
                        id: rowItem

                        required property RewriteRow row
                        required property string subject
                        required property int index

                        width: ListView.view.width - Theme.rewrite.listRightPadding
                        implicitHeight: line.implicitHeight + 2 * Theme.rewrite.rowPaddingV
                        height: implicitHeight
                        Accessible.name: rowItem.subject
                        Accessible.role: Accessible.ListItem

                        // The current row's mark, drawn by the row: a list's own highlight is made outside the row's
                        // context, which this file's bound components do not allow.
                        Rectangle {
                            objectName: "RewriteRowMark"
                            anchors.fill: parent
                            visible: rowItem.ListView.isCurrentItem
                            color: Theme.selectedBrush
                            radius: Theme.controls.buttonRadius
                        }
                        TapHandler {
                            onTapped: {
                                rows.currentIndex = rowItem.index;
                                rows.forceActiveFocus(Qt.MouseFocusReason);
                            }
                        }

                        RowLayout {
                            id: line
                            objectName: "RewriteRow"
                            anchors {
                                left: parent.left
                                right: parent.right
                                verticalCenter: parent.verticalCenter
                                leftMargin: rowItem.row.isFolded ? Theme.rewrite.foldedIndent : 0
                            }
                            spacing: Theme.rewrite.rowColumnSpacing

                            // The drag grip: the whole cell takes the pointer.
                            Item {
                                objectName: "RewriteGrip"
                                Layout.preferredWidth: Theme.rewrite.gripWidth
                                Layout.fillHeight: true

                                LineIcon {
                                    anchors.centerIn: parent
                                    width: Theme.rewrite.gripIconSize
                                    height: Theme.rewrite.gripIconSize
                                    kind: "grip"
                                    foreground: Theme.mutedBrush
                                }
                                MouseArea {
                                    id: grip
                                    anchors.fill: parent
                                    acceptedButtons: Qt.AllButtons
                                    cursorShape: Qt.SizeVerCursor
                                    hoverEnabled: true
                                    preventStealing: true
                                    onPressed: {
                                        if (dialog.rewrite === null)
                                        return;
                                        dialog.dragged = rowItem.row;
                                        dialog.rewrite.selectedRow = rowItem.row;
                                    }
                                    onPositionChanged: (mouse) => {
                                        if (dialog.dragged === null || dialog.rewrite === null)
                                        return;
                                        const at = grip.mapToItem(rows, mouse.x, mouse.y);
                                        const target = dialog.placeAt(at.y);
                                        if (target !== dialog.rewrite.rows.indexOf(dialog.dragged))
                                        dialog.rewrite.moveTo(dialog.dragged, target);
                                    }
                                    onReleased: dialog.dragged = null
                                    onCanceled: dialog.dragged = null
                                }
                                PlainToolTip {
                                    shown: grip.containsMouse && dialog.dragged === null
                                    text: "Drag to move the commit"
                                }
                            }
                            ComboBox {
                                id: actionBox
                                objectName: "RewriteAction"
                                Layout.preferredWidth: Theme.rewrite.actionWidth
                                Layout.minimumHeight: Theme.rewrite.actionMinHeight
                                leftPadding: Theme.rewrite.actionPaddingH
                                rightPadding: Theme.rewrite.actionPaddingH
                                topPadding: Theme.rewrite.actionPaddingV
                                bottomPadding: Theme.rewrite.actionPaddingV
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: Theme.rewrite.subjectFontSize
                                model: dialog.rewrite !== null ? dialog.rewrite.actions : []
                                // The choices are listed in the order of their numbers.
                                currentIndex: rowItem.row.action
                                displayText: dialog.rewrite !== null && actionBox.currentIndex >= 0
                                ? dialog.rewrite.actions[actionBox.currentIndex].name : ""
                                onActivated: (chosen) => rowItem.row.action = chosen
                                Accessible.name: "What happens to the commit"
                                Keys.priority: Keys.BeforeItem
                                Keys.onPressed: (event) => dialog.moveByKey(event)

                                delegate: ItemDelegate {
                                    id: choice

                                    // Its name, and its hint as the tool tip.
                                    required property rewriteChoice modelData
                                    required property int index
                                    readonly property string name: choice.modelData.name
                                    readonly property string hint: choice.modelData.hint

                                    objectName: "RewriteChoice"
                                    width: actionBox.width
                                    text: choice.name
                                    font: actionBox.font
                                    highlighted: actionBox.highlightedIndex === choice.index
                                    hoverEnabled: true
                                    contentItem: PlainText {
                                        text: choice.name
                                        font: choice.font
                                    }
                                    PlainToolTip {
                                        shown: choice.hovered
                                        text: choice.hint
                                    }
                                }
                            }
                            PlainText {
                                objectName: "RewriteShortId"
                                Layout.alignment: Qt.AlignVCenter
                                text: rowItem.row.shortId
                                font.pixelSize: Theme.rewrite.idFontSize
                                font.strikeout: rowItem.row.isDropped
                                opacity: rowItem.row.isDropped ? Theme.rewrite.droppedOpacity : 1
                                color: Theme.accentBrush
                            }
                            PlainText {
                                id: subjectText
                                objectName: "RewriteSubject"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                text: rowItem.row.subject
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: Theme.rewrite.subjectFontSize
                                font.strikeout: rowItem.row.isDropped
                                opacity: rowItem.row.isDropped ? Theme.rewrite.droppedOpacity : 1

                                HoverHandler {
                                    id: subjectHover
                                }
                                PlainToolTip {
                                    shown: subjectHover.hovered
                                    text: rowItem.row.subject
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.rewrite.moveButtonSpacing

                    MoveButton {
                        objectName: "MoveUpButton"
                        command: dialog.rewrite !== null ? dialog.rewrite.moveUpCommand : null
                        toolTip: "Move the commit up (Alt+Up)"
                        accessibleName: "Move up"
                        iconRotation: 180
                    }
                    MoveButton {
                        objectName: "MoveDownButton"
                        command: dialog.rewrite !== null ? dialog.rewrite.moveDownCommand : null
                        toolTip: "Move the commit down (Alt+Down)"
                        accessibleName: "Move down"
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.rewrite.messageSpacing

                PlainText {
                    text: "Message"
                    font.pixelSize: Theme.rewrite.labelFontSize
                    color: Theme.mutedBrush
                }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Theme.rewrite.messageHeight
                    // The message wraps at the box's width, also when the box is made inside a laid-out dialog.
                    contentWidth: availableWidth

                    TextArea {
                        id: messageEditor
                        objectName: "RewriteMessage"
                        text: dialog.rewrite !== null ? dialog.rewrite.message : ""
                        textFormat: TextEdit.PlainText
                        readOnly: dialog.rewrite === null || !dialog.rewrite.canEditMessage
                        wrapMode: TextEdit.Wrap
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.rewrite.messageFontSize
                        Accessible.name: "Message of the chosen commit"
                        onTextChanged: {
                            if (dialog.rewrite !== null && !messageEditor.readOnly && dialog.rewrite.message !== text)
                            dialog.rewrite.message = text;
                        }
                    }
                }
                // The hint keeps its line whether it shows or not.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(spacer.implicitHeight, hint.implicitHeight)

                    PlainText {
                        id: spacer
                        text: " "
                        opacity: 0
                        font.pixelSize: Theme.rewrite.noteFontSize
                    }
                    PlainText {
                        id: hint
                        objectName: "RewriteMessageHint"
                        width: parent.width
                        visible: dialog.rewrite === null || !dialog.rewrite.canEditMessage
                        text: "Choose Reword or Squash to write a new message."
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.rewrite.noteFontSize
                        color: Theme.mutedBrush
                    }
                }
            }
            DialogWarning {
                objectName: "RewriteWarning"
                visible: text.length > 0
                text: dialog.rewrite !== null ? dialog.rewrite.warning : ""
            }
            // Two lines of refusal keep their room whether it shows or not.
            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(refusalSpacer.implicitHeight, refusal.visible ? refusal.implicitHeight : 0)

                PlainText {
                    id: refusalSpacer
                    text: " \n "
                    opacity: 0
                    font.pixelSize: Theme.blocks.messageFontSize
                }
                DialogWarning {
                    id: refusal
                    objectName: "RewriteRefusal"
                    width: parent.width
                    visible: text.length > 0
                    text: dialog.rewrite !== null ? dialog.rewrite.refusal : ""
                }
            }
        }
    }

    // A move button: a chevron drawn in the text colour (the accent under the pointer), turned for up. A button that
    // moves the row shows its chevron whole; one that cannot fades as every disabled button does, so the two never
    // look alike (a row action's resting look would dim both).
    component MoveButton: CommandButton {
        id: move

        property real iconRotation: 0

        StyleClass.names: ["rowaction"]
        contentItem: Item {
            implicitWidth: Theme.rewrite.moveIconSize
            implicitHeight: Theme.rewrite.moveIconSize

            LineIcon {
                objectName: "MoveIcon"
                anchors.fill: parent
                rotation: move.iconRotation
                kind: "chevron"
                foreground: move.hovered && move.enabled ? move.StyleClass.icon : Theme.textBrush
            }
        }
    }
}
