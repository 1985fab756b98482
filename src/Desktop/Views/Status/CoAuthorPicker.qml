import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The content of the commit composer's "Add co-author" flyout: a search box (focused each time the picker shows),
// the people of the recent history the search offers, one button each, and a thin busy strip at its foot while they
// are read. Its data context is the composer's co-author picker view model; choosing a row runs its choose command,
// which closes the flyout. Enter in the search box chooses nothing; Down moves into the offered people, Up and Down
// step through them (Up from the first goes back to the search box) and Enter chooses the focused one.
Item {
    id: picker

    property CoAuthorsViewModel viewModel: null
    readonly property alias searchBox: search

    // Focuses the offered person at the index, scrolled into sight; before the first, the search box.
    function focusChoice(index: int) {
        if (index < 0) {
            search.forceActiveFocus(Qt.TabFocusReason);
            return;
        }
        const row = offered.itemAt(Math.min(index, offered.count - 1));
        if (row === null)
            return;
        row.forceActiveFocus(Qt.TabFocusReason);
        const flick = scroller.contentItem as Flickable;
        if (flick === null)
            return;
        if (row.y < flick.contentY)
            flick.contentY = row.y;
        else if (row.y + row.height > flick.contentY + flick.height)
            flick.contentY = row.y + row.height - flick.height;
    }

    implicitWidth: Theme.composer.pickerWidth
    implicitHeight: lines.implicitHeight + Theme.composer.pickerMarginTop + Theme.composer.pickerMarginBottom
                    + busySlot.height
    FocusOnOpen.target: search

    ColumnLayout {
        id: lines
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: busySlot.top
            leftMargin: Theme.composer.pickerMarginLeft
            rightMargin: Theme.composer.pickerMarginRight
            topMargin: Theme.composer.pickerMarginTop
            bottomMargin: Theme.composer.pickerMarginBottom
        }
        spacing: Theme.composer.pickerSpacing

        Text {
            Layout.fillWidth: true
            text: "Add co-author"
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.composer.pickerTitleFontSize
            font.weight: Theme.controls.semibold
            color: Theme.textBrush
        }
        Text {
            Layout.fillWidth: true
            text: "A co-author goes into the message as a Co-authored-by line."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.composer.pickerNoteFontSize
            color: Theme.mutedBrush
        }
        TextField {
            id: search
            objectName: "CoAuthorSearchBox"
            Layout.fillWidth: true
            text: picker.viewModel !== null ? picker.viewModel.search : ""
            onTextEdited: if (picker.viewModel !== null)
                              picker.viewModel.search = search.text
            placeholderText: "Find a person, or type Name <email>"
            maximumLength: 512
            font.pixelSize: Theme.composer.pickerSearchFontSize
            Accessible.name: "Find a co-author"
            Keys.onDownPressed: picker.focusChoice(0)
        }
        Text {
            objectName: "CoAuthorLoadMessage"
            Layout.fillWidth: true
            text: picker.viewModel !== null ? picker.viewModel.people.message : ""
            visible: text.length > 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.composer.pickerNoteFontSize
            color: Theme.mutedBrush
        }
        // The rows scroll once they pass their height; the scroll bar sits in the panel's right margin.
        ScrollView {
            id: scroller
            objectName: "CoAuthorScroller"
            Layout.fillWidth: true
            Layout.rightMargin: -Theme.composer.pickerMarginRight
            // A flyout given less than its height shrinks the rows' view, which scrolls.
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(choices.implicitHeight, Theme.composer.pickerListMaxHeight)
            Layout.maximumHeight: Layout.preferredHeight
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            contentWidth: availableWidth
            clip: true

            Column {
                id: choices
                objectName: "CoAuthorChoices"
                width: scroller.availableWidth - Theme.composer.pickerMarginRight

                Repeater {
                    id: offered
                    model: picker.viewModel !== null ? picker.viewModel.choiceRows : null

                    // A delegate reads the picker through its id; Qt 6.4's qmllint takes every id outside a delegate for
                // an unqualified name.
                delegate: CommandButton {
                        id: choice
                        required property identityRow row
                        required property int index
                        objectName: "CoAuthorChoice"
                        width: choices.width // qmllint disable unqualified
                        flat: true
                        command: picker.viewModel !== null ? picker.viewModel.chooseCommand : null // qmllint disable unqualified
                        commandParameter: choice.row.display
                        toolTip: choice.row.display
                        accessibleName: choice.row.display
                        leftPadding: Theme.composer.pickerRowPaddingLeft
                        rightPadding: Theme.composer.pickerRowPaddingRight
                        topPadding: Theme.composer.pickerRowPaddingV
                        bottomPadding: Theme.composer.pickerRowPaddingV
                        Keys.onUpPressed: picker.focusChoice(choice.index - 1) // qmllint disable unqualified
                        Keys.onDownPressed: picker.focusChoice(choice.index + 1) // qmllint disable unqualified

                        background: Rectangle {
                            radius: Theme.controls.buttonRadius
                            color: choice.hovered || choice.visualFocus ? Theme.hoverBrush : "transparent"
                        }
                        contentItem: Column {
                            spacing: Theme.composer.pickerRowSpacing

                            Text {
                                objectName: "CoAuthorChoiceName"
                                width: parent.width
                                text: choice.row.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: Theme.composer.pickerRowFontSize
                                color: Theme.textBrush
                            }
                            Text {
                                objectName: "CoAuthorChoiceEmail"
                                width: parent.width
                                text: choice.row.email
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: Theme.composer.pickerEmailFontSize
                                color: Theme.mutedBrush
                            }
                        }
                    }
                }
            }
        }
    }

    // The busy strip at the flyout's foot, inside its rounded bottom corners.
    Item {
        id: busySlot
        objectName: "CoAuthorBusySlot"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.composer.busySlotHeight
        clip: true

        BusyBar {
            objectName: "CoAuthorBusyBar"
            anchors.fill: parent
            isActive: picker.viewModel !== null && picker.viewModel.people.isBusy
        }
    }
}
