pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The frame of every overlay dialog: a scrim over the region the host covers and, centred on it, a card holding the
// header (a round icon plate or a plain icon, the title with its subtitle, and the close button), the dialog's body
// (whatever the dialog places inside the host) and its footer (the footer item, as a rule a row of buttons; none
// hides the row). The subtitle shows only on dialogs with a plate. The behaviour (opening and closing, the focus,
// Escape and Tab) is the host's own (DialogHostBase). A dialog gives its body as lazyContent: it is made when the
// dialog first opens, and kept; until then only the frame (the header and the footer) is made.
DialogHostBase {
    id: host

    // The body: the dialog's own content, laid out top to bottom.
    default property alias content: body.data
    // The rest of the body, made below the content when the dialog first opens (none: nothing more).
    property Component lazyContent: null
    // Where the lazy content is made: the body's end, unless the dialog names a place inside its content.
    property Item lazyParent: body
    // The footer row's content; none hides the row.
    property Item footer: null
    // The lazy content is made.
    property bool madeLazyContent: false
    // The part of the lazy content that takes the focus when the dialog opens (its FocusOnOpen target), set by the
    // content once it is made; none before.
    property Item openingFocus: null

    Accessible.role: Accessible.Window
    Accessible.name: host.title

    // The footer sits in its row at the right, as dialogs' footers do; one that wants the whole row sets its width.
    function placeFooter() {
        if (host.footer === null)
            return;
        host.footer.parent = footerSlot;
        host.footer.anchors.right = footerSlot.right;
    }
    onFooterChanged: host.placeFooter()
    Component.onCompleted: {
        host.placeFooter();
        host.makeLazyContent();
    }

    // Makes the lazy content once, when the dialog is open.
    function makeLazyContent() {
        if (!host.isOpen || host.madeLazyContent || host.lazyContent === null)
            return;
        host.madeLazyContent = true;
        host.lazyContent.createObject(host.lazyParent);
    }
    onIsOpenChanged: host.makeLazyContent()

    // Every part of the body takes the card's whole width, whatever its own width says: a layout gives a part
    // without fillWidth only its natural width, so a column sized by its parent's width alone shrinks to its
    // narrowest text and wraps or cuts what it holds.
    function fillBody() {
        for (let i = 0; i < body.children.length; ++i)
            body.children[i].Layout.fillWidth = true;
    }

    // The scrim: covers the region beneath the dialog.
    Rectangle {
        objectName: "DialogScrim"
        anchors.fill: parent
        color: Theme.scrimBrush
    }

    Rectangle {
        id: card
        objectName: "Card"
        anchors.centerIn: parent
        width: Math.max(0, Math.min(host.dialogWidth, host.width))
        implicitHeight: frame.implicitHeight + 2 * Theme.dialogHost.cardPadding
        height: Math.min(implicitHeight, host.height)
        radius: Theme.dialogHost.cardRadius
        color: Theme.dialogBrush
        border.width: Theme.dialogHost.cardBorderWidth
        border.color: Theme.dividerBrush
        clip: true

        ColumnLayout {
            id: frame
            anchors.fill: parent
            anchors.margins: Theme.dialogHost.cardPadding
            spacing: 0

            RowLayout {
                id: header
                objectName: "Header"
                Layout.fillWidth: true
                spacing: !host.hasIcon ? Theme.dialogHost.bareHeaderSpacing
                    : host.hasPlate ? Theme.dialogHost.headerSpacing : Theme.dialogHost.plainHeaderSpacing

                Rectangle {
                    objectName: "Plate"
                    visible: host.hasPlate
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: Theme.dialogHost.plateSize
                    implicitHeight: Theme.dialogHost.plateSize
                    radius: Theme.dialogHost.plateRadius
                    color: host.hasPlate ? host.plateColor : "transparent"

                    LineIcon {
                        objectName: "PlateIcon"
                        anchors.centerIn: parent
                        width: host.iconSize
                        height: host.iconSize
                        visible: host.hasIcon
                        kind: host.icon
                        foreground: host.iconColor
                    }
                }
                LineIcon {
                    objectName: "PlainIcon"
                    visible: host.hasIcon && !host.hasPlate
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.dialogHost.plainIconSize
                    implicitHeight: Theme.dialogHost.plainIconSize
                    kind: host.icon
                    foreground: host.iconColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: Theme.dialogHost.titleSpacing

                    TitleText {
                        objectName: "TitleText"
                        Layout.fillWidth: true
                        text: host.title
                        font.pixelSize: Theme.dialogHost.titleFontSize
                    }
                    PlainText {
                        objectName: "SubtitleText"
                        Layout.fillWidth: true
                        visible: host.hasPlate && text.length > 0
                        text: host.subtitle
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.dialogHost.subtitleFontSize
                        color: Theme.mutedBrush
                    }
                }
                CommandButton {
                    id: closeButton
                    objectName: "CloseButton"
                    Layout.alignment: host.hasPlate ? Qt.AlignTop : Qt.AlignVCenter
                    implicitWidth: Theme.dialogHost.closeButtonSize
                    implicitHeight: Theme.dialogHost.closeButtonSize
                    padding: 0
                    text: "✕"
                    accessibleName: "Close"
                    command: host.closeCommand
                    font.pixelSize: Theme.dialogHost.closeFontSize
                    background: Rectangle {
                        radius: Theme.controls.buttonRadius
                        color: closeButton.hovered ? Theme.hoverBrush : "transparent"
                    }
                }
            }

            // The body.
            ColumnLayout {
                id: body
                objectName: "DialogBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: Theme.dialogHost.sectionSpacing
                spacing: 0
                onChildrenChanged: host.fillBody()
            }

            // The footer row, hidden without a footer.
            Item {
                id: footerSlot
                objectName: "FooterPresenter"
                Layout.fillWidth: true
                Layout.topMargin: Theme.dialogHost.sectionSpacing
                visible: host.footer !== null
                implicitHeight: host.footer !== null ? host.footer.implicitHeight : 0
                implicitWidth: host.footer !== null ? host.footer.implicitWidth : 0
            }
        }
    }
}
