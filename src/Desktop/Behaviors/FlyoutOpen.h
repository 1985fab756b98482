#pragma once

#include "ViewModels/Commands/Command.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace Orvo::Desktop {

// Ties a button's flyout (a Popup or Menu) to its view model, attached to the button in QML:
//
//     Button {
//         onClicked: branchMenu.open()
//         FlyoutOpen.popup: branchMenu
//         FlyoutOpen.command: picker.loadCommand
//         FlyoutOpen.isOpen: picker.isOpen
//         FlyoutOpen.onIsOpenChanged: picker.isOpen = FlyoutOpen.isOpen
//         Menu { id: branchMenu }
//     }
//
// Each time the flyout opens, isOpen turns true and the command runs, with no parameter; whether the command may run
// is the command's own business. The flyout closing, however it closes, turns isOpen false; the view model turning it
// false closes the flyout. The flyout's signals are hooked while the button is in a window, on the flyout the button
// had when it entered the window: a flyout set later is hooked only once the button leaves its window and enters one
// again. The popup is held as a plain object and reached through its meta-object (its opened() and closed() signals,
// its close()). UI thread only.
class FlyoutOpen final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FlyoutOpen is used through its attached properties only.")
    QML_ATTACHED(Orvo::Desktop::FlyoutOpen)
    // The button's flyout: a Popup or Menu.
    Q_PROPERTY(QObject* popup READ popup WRITE setPopup NOTIFY popupChanged FINAL)
    // Run, with no parameter, each time the flyout opens.
    Q_PROPERTY(Orvo::ViewModels::Command* command READ command WRITE setCommand NOTIFY commandChanged FINAL)
    // True while the flyout is open; set to false, it closes the flyout.
    Q_PROPERTY(bool isOpen READ isOpen WRITE setIsOpen NOTIFY isOpenChanged FINAL)
    // Set once the button has been hooked.
    Q_PROPERTY(bool watched READ isWatched NOTIFY watchedChanged FINAL)

public:
    // The attached object QML makes for an owner: the button.
    static FlyoutOpen* qmlAttachedProperties(QObject* owner);
    // The owner's attached object, made when it has none yet.
    static FlyoutOpen* of(QObject* owner);

    QObject* popup() const { return popup_; }
    void setPopup(QObject* popup);
    ViewModels::Command* command() const { return command_; }
    void setCommand(ViewModels::Command* command);
    bool isOpen() const noexcept { return isOpen_; }
    void setIsOpen(bool open);
    bool isWatched() const noexcept { return watched_; }

    // Hooks the button once: from now on its entering and leaving a window hooks and unhooks its flyout. Setting the
    // popup calls it.
    void watch();

signals:
    void popupChanged();
    void commandChanged();
    void isOpenChanged();
    void watchedChanged();

private:
    explicit FlyoutOpen(QObject* owner);

    void followWindow(QQuickWindow* window);
    void hookFlyout();
    void unhookFlyout();
    // The flyout's own opening and closing: the flag follows without closing anything.
    Q_INVOKABLE void flyoutOpened();
    Q_INVOKABLE void flyoutClosed();
    void showOpen(bool open);

    QQuickItem* const button_;
    QPointer<QObject> popup_;
    QPointer<ViewModels::Command> command_;
    bool isOpen_ = false;
    bool watched_ = false;
    // The flyout hooked when the button entered its window, and the two hooks.
    QPointer<QObject> hooked_;
    QMetaObject::Connection openedHook_;
    QMetaObject::Connection closedHook_;
};

} // namespace Orvo::Desktop
