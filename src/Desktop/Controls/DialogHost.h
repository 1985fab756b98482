#pragma once

#include "ViewModels/Commands/Command.h"

#include <QColor>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPointerEvent;
class QQuickWindow;

namespace Orvo::Desktop {

// The behaviour under every overlay dialog; the markup DialogHost (DialogHost.qml) puts its look on it. A host
// covers the region it is placed over and is shown exactly while isOpen is true; it never writes isOpen itself.
// Opening remembers the item that had keyboard focus in the window and, once everything the opening queued has run
// (the dialog's own FocusOnOpen step included), gives the host itself the focus unless focus is already inside it.
// Closing gives the remembered item the focus back at once (when it is still shown and enabled; otherwise nothing
// inside the hidden dialog keeps the focus); when another host among its siblings is still open, the top-most of
// them (the last open one) takes the focus back the same way. While open, when the item holding the focus inside
// the host is disabled (a button whose command now runs) and the focus falls to nothing, the host takes it back the
// same way, so the dialog keeps its keys. While open, Escape with the focus inside
// runs closeCommand when it can run and goes no further in any case (no window shortcut takes it), Tab and Shift+Tab
// move between the dialog's focusable items and wrap around inside it, and pointer input over the host reaches
// nothing beneath it. UI thread only.
class DialogHost : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(DialogHostBase)
    Q_PROPERTY(bool isOpen READ isOpen WRITE setIsOpen NOTIFY isOpenChanged FINAL)
    // The header's title; also the dialog's accessible name.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
    // The header's subtitle, shown only with an icon plate.
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY subtitleChanged FINAL)
    // The header icon's kind (a LineIcon kind); empty: no icon.
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged FINAL)
    // The side of the icon drawn on the plate.
    Q_PROPERTY(double iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged FINAL)
    // The header icon's stroke; reset, none.
    Q_PROPERTY(QColor iconColor READ iconColor WRITE setIconColor RESET resetIconColor NOTIFY iconColorChanged FINAL)
    // The fill of the round icon plate; reset, no plate is drawn.
    Q_PROPERTY(
        QColor plateColor READ plateColor WRITE setPlateColor RESET resetPlateColor NOTIFY plateColorChanged FINAL)
    // The width of the dialog's card.
    Q_PROPERTY(double dialogWidth READ dialogWidth WRITE setDialogWidth NOTIFY dialogWidthChanged FINAL)
    // Run by Escape and by the header's close button.
    Q_PROPERTY(Orvo::ViewModels::Command* closeCommand READ closeCommand WRITE setCloseCommand NOTIFY
            closeCommandChanged FINAL)
    // The icon is set (a non-empty kind).
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY iconChanged FINAL)
    // The plate is set.
    Q_PROPERTY(bool hasPlate READ hasPlate NOTIFY plateColorChanged FINAL)

public:
    static constexpr double defaultIconSize = 30;
    static constexpr double defaultDialogWidth = 520;

    explicit DialogHost(QQuickItem* parent = nullptr);
    ~DialogHost() override;

    bool isOpen() const noexcept { return isOpen_; }
    void setIsOpen(bool open);
    const QString& title() const noexcept { return title_; }
    void setTitle(const QString& title);
    const QString& subtitle() const noexcept { return subtitle_; }
    void setSubtitle(const QString& subtitle);
    const QString& icon() const noexcept { return icon_; }
    void setIcon(const QString& icon);
    double iconSize() const noexcept { return iconSize_; }
    void setIconSize(double size);
    QColor iconColor() const { return iconColor_; }
    void setIconColor(const QColor& color);
    void resetIconColor();
    QColor plateColor() const { return plateColor_; }
    void setPlateColor(const QColor& color);
    void resetPlateColor();
    double dialogWidth() const noexcept { return dialogWidth_; }
    void setDialogWidth(double width);
    ViewModels::Command* closeCommand() const { return closeCommand_; }
    void setCloseCommand(ViewModels::Command* command);
    bool hasIcon() const { return !icon_.isEmpty(); }
    bool hasPlate() const { return plateColor_.isValid(); }

    // The item focused in the window when the host last opened, while it lives.
    QQuickItem* rememberedFocus() const { return remembered_; }
    // Whether the window's keyboard focus is on the host or inside it.
    bool containsFocus() const;
    // The host whose item this is or lies inside, if any.
    static DialogHost* hostOf(const QQuickItem* item);
    // Whether the window's keyboard focus lies inside a dialog host: the window's shortcuts stand back then.
    static bool holdsFocus(const QQuickWindow* window);
    // Whether a dialog host is open in the window: it has the keyboard then, wherever the focus item is.
    static bool openIn(const QQuickWindow* window);
    // The window's property that counts the hosts open in it.
    static constexpr const char* openCountProperty = "openDialogHosts";

signals:
    void isOpenChanged();
    void titleChanged();
    void subtitleChanged();
    void iconChanged();
    void iconSizeChanged();
    void iconColorChanged();
    void plateColorChanged();
    void dialogWidthChanged();
    void closeCommandChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void openChanged();
    // The last open host among this host's siblings; none when the host has no parent item.
    DialogHost* topmost() const;
    // Takes the focus away from whatever inside the host still holds it.
    void releaseFocus();
    // Queues keepFocus behind everything queued so far.
    void postKeepFocus();
    void keepFocus();
    // The window's focus moved: takes it back when it fell out of the host to nothing.
    void focusMoved();
    void watchWindow(QQuickWindow* window);
    // Moves the focus one focusable item on inside the dialog, wrapping around; false when there is none.
    bool cycleFocus(bool forward);
    // The items Tab reaches inside the host, in tab order.
    QList<QQuickItem*> tabItems() const;
    // The item lies outside every open host and outside the popups' layer: on the page beneath the dialogs.
    bool isBeneath(const QQuickItem* item) const;
    // Every point of the event lies over the shown host.
    bool coversPoints(const QPointerEvent& event) const;
    // The grabber (an item or a pointer handler) lies on the page beneath the dialogs.
    bool isBeneathGrabber(const QObject* grabber) const;
    // After a press over the host was delivered: nothing beneath the host keeps it, and the host holds what no part of
    // the dialog, its popups or a dialog above took.
    void keepPress(QPointerEvent& event);

    bool isOpen_ = false;
    QString title_;
    QString subtitle_;
    QString icon_;
    double iconSize_ = defaultIconSize;
    QColor iconColor_;
    QColor plateColor_;
    double dialogWidth_ = defaultDialogWidth;
    QPointer<ViewModels::Command> closeCommand_;
    QPointer<QQuickItem> remembered_;
    QPointer<QQuickWindow> watchedWindow_;
    QMetaObject::Connection focusWatch_;
    // The focus lay inside the host when the watched window's focus last moved.
    bool heldFocus_ = false;
    // The host is handing a press over the dialog to the window.
    bool delivering_ = false;
};

} // namespace Orvo::Desktop
