/*
 * Mirrors a popup's opened and closed signals into a flag and runs a command at each opening.
 * Setting the popup starts the watch on the button, whose window changes then connect and
 * disconnect the two signals. The signal handlers and the property setter all go through showOpen,
 * which emits on a real change alone, so the flag and the popup cannot drive each other in a loop.
 */
#include "Desktop/Behaviors/FlyoutOpen.h"

#include "ViewModels/Commands/UnhandledFailures.h"

#include <QMetaMethod>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <exception>

namespace Orvo::Desktop {

namespace {

// A connection from a signal of the flyout, found by its signature, to an invokable of the behaviour; none when the
// object has no such signal.
QMetaObject::Connection connectByName(QObject* sender, const char* signal, QObject* receiver, const char* method)
{
    const QMetaObject* senderType = sender->metaObject();
    const int signalIndex = senderType->indexOfSignal(signal);
    const int methodIndex = receiver->metaObject()->indexOfMethod(method);
    // Both lookups give -1 for an unknown signature. The receiving methods are found by name
    // because they are marked Q_INVOKABLE.
    if (signalIndex < 0 || methodIndex < 0)
        return {};
    return QObject::connect(
        sender, senderType->method(signalIndex), receiver, receiver->metaObject()->method(methodIndex));
}

} // namespace

FlyoutOpen::FlyoutOpen(QObject* owner)
    : QObject(owner)
    , button_(qobject_cast<QQuickItem*>(owner))
{
}

FlyoutOpen* FlyoutOpen::qmlAttachedProperties(QObject* owner)
{
    return new FlyoutOpen(owner);
}

FlyoutOpen* FlyoutOpen::of(QObject* owner)
{
    return qobject_cast<FlyoutOpen*>(qmlAttachedPropertiesObject<FlyoutOpen>(owner, true));
}

void FlyoutOpen::setPopup(QObject* popup)
{
    if (popup_ == popup)
        return;
    popup_ = popup;
    emit popupChanged();
    watch();
}

void FlyoutOpen::setCommand(ViewModels::Command* command)
{
    if (command_ == command)
        return;
    command_ = command;
    emit commandChanged();
}

void FlyoutOpen::setIsOpen(bool open)
{
    if (open == isOpen_)
        return;
    // The flag falls before the popup is asked to close, so the closed signal that follows finds
    // it already false and emits nothing more. Setting true changes the flag alone and does not
    // open the popup.
    showOpen(open);
    if (!open && popup_)
        QMetaObject::invokeMethod(popup_, "close");
}

void FlyoutOpen::watch()
{
    if (watched_ || !button_)
        return;
    watched_ = true;
    emit watchedChanged();
    connect(button_, &QQuickItem::windowChanged, this, &FlyoutOpen::followWindow);
    // A button already in a window gets no windowChanged for it, so the hooks are made here.
    if (button_->window())
        hookFlyout();
}

void FlyoutOpen::followWindow(QQuickWindow* window)
{
    unhookFlyout();
    if (window)
        hookFlyout();
}

void FlyoutOpen::hookFlyout()
{
    // Dropping the old hooks first keeps one opening from running the command twice.
    unhookFlyout();
    hooked_ = popup_;
    if (!hooked_)
        return;
    openedHook_ = connectByName(hooked_, "opened()", this, "flyoutOpened()");
    closedHook_ = connectByName(hooked_, "closed()", this, "flyoutClosed()");
}

void FlyoutOpen::unhookFlyout()
{
    disconnect(openedHook_);
    disconnect(closedHook_);
    hooked_ = nullptr;
}

void FlyoutOpen::flyoutOpened()
{
    // The flag turns first, so the command runs with isOpen already true.
    showOpen(true);
    if (!command_)
        return;
    // Called from the flyout's signal: nothing may leave towards the event loop.
    try {
        command_->execute(QVariant());
    } catch (...) {
        ViewModels::UnhandledFailures::report(std::current_exception());
    }
}

void FlyoutOpen::flyoutClosed()
{
    showOpen(false);
}

void FlyoutOpen::showOpen(bool open)
{
    if (open == isOpen_)
        return;
    isOpen_ = open;
    emit isOpenChanged();
}

} // namespace Orvo::Desktop
