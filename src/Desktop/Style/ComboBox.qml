import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Orvo

// A combo box: rounded, on the stock controls' combo ground of the variant, its list in a drop-down of the
// variant's drop-down ground and border; disabled in the variant's disabled ground, border, text and glyph.
T.ComboBox {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: extent.width
    implicitHeight: extent.height
    ControlExtent { id: extent; control: control; indicatorHeight: control.implicitIndicatorHeight }

    leftPadding: Theme.controls.comboBoxPaddingLeft
    topPadding: Theme.controls.comboBoxPaddingTop
    rightPadding: Theme.controls.comboBoxPaddingRight + (indicator && indicator.visible ? indicator.width + spacing : 0)
    bottomPadding: Theme.controls.comboBoxPaddingBottom
    spacing: Theme.controls.comboBoxSpacing

    // The rows read the model's context properties, as the stock combo box's do: a combo box takes any model (a
    // list of texts, an item model with a text role), so its rows cannot name the roles they need. Qt 6.4's qmllint
    // takes them for unqualified names.
    // qmllint disable unqualified
    delegate: ItemDelegate {
        width: ListView.view.width
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData
        font.weight: control.currentIndex === index ? Theme.controls.semibold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }
    // qmllint enable unqualified

    indicator: ColorImage {
        x: control.width - width - control.spacing
        y: control.topPadding + (control.availableHeight - height) / 2
        color: control.enabled ? Theme.mutedBrush : Theme.stock.comboBoxDropDownGlyphForegroundDisabled
        source: "qrc:/qt-project.org/imports/QtQuick/Controls/Basic/images/double-arrow.png"
    }

    contentItem: T.TextField {
        // What the user types is the field's own; a shown choice has its hidden marks written out.
        text: control.editable ? control.editText : VisibleText.of(control.displayText)

        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse

        font: control.font
        color: control.enabled ? Theme.textBrush : Theme.stock.comboBoxForegroundDisabled
        selectionColor: Theme.selectedBrush
        selectedTextColor: Theme.textBrush
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: Theme.controls.comboBoxWidth
        implicitHeight: Theme.controls.fieldHeight
        radius: Theme.controls.comboBoxRadius
        border.width: Theme.controls.borderWidth
        color: !control.enabled ? Theme.stock.comboBoxBackgroundDisabled
             : control.down ? Theme.selectedBrush
             : control.hovered ? Theme.hoverBrush : Theme.stock.comboBoxBackground
        border.color: !control.enabled ? Theme.stock.comboBoxBorderBrushDisabled
                    : control.visualFocus || control.activeFocus && control.editable ? Theme.accentBrush
                    : Theme.dividerBrush
    }

    // The list opens by the window's one placement rule: below the box where it fits, else above it, else on the
    // side with more room, shrunk, its rows scrolling.
    popup: T.Popup {
        width: control.width
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        margins: Theme.controls.menuPadding
        padding: Theme.controls.menuPadding
        PopupPlacement.anchor: control

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            // Qt 6.4's qmllint does not know the type of the delegate model the stock combo box hands out.
            model: control.delegateModel // qmllint disable type
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0

            T.ScrollIndicator.vertical: ScrollIndicator { }
        }

        background: Rectangle {
            color: Theme.stock.comboBoxDropDownBackground
            border.color: Theme.stock.comboBoxDropDownBorderBrush
            border.width: Theme.controls.borderWidth
            radius: Theme.controls.menuRadius
        }
    }
}
