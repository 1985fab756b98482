#include "Desktop/Controls/DialogHost.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

#include <utility>

namespace Orvo::Desktop {

namespace {

// The event that runs a host's focus step, queued behind everything queued before it.
QEvent::Type keepFocusEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool isBackward(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier));
}

bool isTab(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers others = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && others == Qt::NoModifier;
}

bool isEscape(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The hosts that are open, in any window; UI thread only.
QList<DialogHost*>& openHosts()
{
    static QList<DialogHost*> hosts;
    return hosts;
}

// Tells the window how many hosts are open in it, for the parts that stand back while one is (the window's
// shortcuts read it without knowing the hosts).
void countOpenIn(QQuickWindow* window)
{
    if (window == nullptr)
        return;
    const QList<DialogHost*>& hosts = openHosts();
    const auto count = std::count_if(
        hosts.begin(), hosts.end(), [window](const DialogHost* host) { return host->window() == window; });
    window->setProperty(DialogHost::openCountProperty, static_cast<int>(count));
}

} // namespace

DialogHost::DialogHost(QQuickItem* parent)
    : QQuickItem(parent)
{
    // A new host starts closed; it can hold the focus itself, and covers what lies beneath it.
    setVisible(false);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
}

DialogHost::~DialogHost()
{
    if (openHosts().removeAll(this) > 0)
        countOpenIn(watchedWindow_);
    // The item's own destruction still moves the window's focus: this host no longer hears it.
    disconnect(focusWatch_);
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
}

void DialogHost::setIsOpen(bool open)
{
    if (open == isOpen_)
        return;
    isOpen_ = open;
    emit isOpenChanged();
    openChanged();
}

void DialogHost::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    emit titleChanged();
}

void DialogHost::setSubtitle(const QString& subtitle)
{
    if (subtitle == subtitle_)
        return;
    subtitle_ = subtitle;
    emit subtitleChanged();
}

void DialogHost::setIcon(const QString& icon)
{
    if (icon == icon_)
        return;
    icon_ = icon;
    emit iconChanged();
}

void DialogHost::setIconSize(double size)
{
    if (size == iconSize_)
        return;
    iconSize_ = size;
    emit iconSizeChanged();
}

void DialogHost::setIconColor(const QColor& color)
{
    if (color == iconColor_)
        return;
    iconColor_ = color;
    emit iconColorChanged();
}

void DialogHost::resetIconColor()
{
    setIconColor(QColor());
}

void DialogHost::setPlateColor(const QColor& color)
{
    if (color == plateColor_)
        return;
    plateColor_ = color;
    emit plateColorChanged();
}

void DialogHost::resetPlateColor()
{
    setPlateColor(QColor());
}

void DialogHost::setDialogWidth(double width)
{
    if (width == dialogWidth_)
        return;
    dialogWidth_ = width;
    emit dialogWidthChanged();
}

void DialogHost::setCloseCommand(ViewModels::Command* command)
{
    if (command == closeCommand_)
        return;
    closeCommand_ = command;
    emit closeCommandChanged();
}

void DialogHost::openChanged()
{
    QQuickWindow* const shownIn = window();
    if (isOpen_) {
        // The focus before the dialog shows: a part of it may take the focus as it shows. The window's root item
        // holding the focus stands for nothing focused.
        QQuickItem* const focused = shownIn ? shownIn->activeFocusItem() : nullptr;
        remembered_
            = focused != nullptr && focused != shownIn->contentItem() && !isAncestorOf(focused) ? focused : nullptr;
        openHosts().append(this);
        countOpenIn(shownIn);
        setVisible(true);
        watchWindow(shownIn);
        postKeepFocus();
        return;
    }
    openHosts().removeAll(this);
    countOpenIn(shownIn);
    setVisible(false);
    watchWindow(nullptr);
    if (QQuickItem* const before = remembered_.data();
        before != nullptr && before->window() != nullptr && before->isVisible() && before->isEnabled())
        before->forceActiveFocus(Qt::OtherFocusReason);
    releaseFocus();
    if (DialogHost* const top = topmost())
        top->postKeepFocus();
}

void DialogHost::releaseFocus()
{
    // A hidden dialog keeps no keys: whatever inside it still holds the focus lets it go, scope by scope.
    for (int scope = 0; scope < 64 && containsFocus(); ++scope) {
        QQuickItem* const focused = window()->activeFocusItem();
        focused->setFocus(false);
        if (window()->activeFocusItem() == focused)
            break;
    }
}

DialogHost* DialogHost::topmost() const
{
    const QQuickItem* const panel = parentItem();
    if (panel == nullptr)
        return nullptr;
    const QList<QQuickItem*> siblings = panel->childItems();
    for (auto sibling = siblings.crbegin(); sibling != siblings.crend(); ++sibling) {
        auto* const host = qobject_cast<DialogHost*>(*sibling);
        if (host != nullptr && host->isOpen())
            return host;
    }
    return nullptr;
}

void DialogHost::postKeepFocus()
{
    QCoreApplication::postEvent(this, new QEvent(keepFocusEvent()), Qt::LowEventPriority);
}

void DialogHost::keepFocus()
{
    if (isOpen_ && window() != nullptr && !containsFocus())
        forceActiveFocus(Qt::OtherFocusReason);
}

bool DialogHost::containsFocus() const
{
    const QQuickWindow* const shownIn = window();
    const QQuickItem* const focused = shownIn ? shownIn->activeFocusItem() : nullptr;
    return focused != nullptr && (focused == this || isAncestorOf(focused));
}

DialogHost* DialogHost::hostOf(const QQuickItem* item)
{
    for (const QQuickItem* visual = item; visual != nullptr; visual = visual->parentItem()) {
        if (auto* const host = qobject_cast<DialogHost*>(const_cast<QQuickItem*>(visual)))
            return host;
    }
    return nullptr;
}

bool DialogHost::holdsFocus(const QQuickWindow* window)
{
    return window != nullptr && hostOf(window->activeFocusItem()) != nullptr;
}

bool DialogHost::openIn(const QQuickWindow* window)
{
    const QList<DialogHost*>& hosts = openHosts();
    return window != nullptr && std::any_of(hosts.begin(), hosts.end(), [window](const DialogHost* host) {
        return host->window() == window;
    });
}

void DialogHost::watchWindow(QQuickWindow* window)
{
    if (window == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    disconnect(focusWatch_);
    watchedWindow_ = window;
    heldFocus_ = containsFocus();
    if (window) {
        window->installEventFilter(this);
        focusWatch_ = connect(window, &QQuickWindow::activeFocusItemChanged, this, &DialogHost::focusMoved);
    }
}

void DialogHost::focusMoved()
{
    const bool held = std::exchange(heldFocus_, containsFocus());
    if (!isOpen_ || !held || heldFocus_ || watchedWindow_ == nullptr || !watchedWindow_->isActive())
        return;
    // A focus that fell to nothing, or moved to the page beneath the dialog, is taken back: a popup (the dialog's
    // own lists) and a dialog opened above this one keep it.
    const QQuickItem* const focused = watchedWindow_->activeFocusItem();
    if (focused == nullptr || focused == watchedWindow_->contentItem() || (topmost() == this && isBeneath(focused)))
        postKeepFocus();
}

bool DialogHost::event(QEvent* event)
{
    if (event->type() == keepFocusEvent()) {
        keepFocus();
        return true;
    }
    return QQuickItem::event(event);
}

bool DialogHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != watchedWindow_ || !isOpen_)
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
        || event->type() == QEvent::TouchBegin) {
        auto* const pointer = static_cast<QPointerEvent*>(event);
        if (delivering_ || topmost() != this || !coversPoints(*pointer))
            return false;
        // The press goes its usual way first, so that the dialog's own controls and handlers see it; then whatever
        // beneath the dialog still holds on to it lets it go, and the host takes what nothing inside it took.
        delivering_ = true;
        QCoreApplication::sendEvent(watchedWindow_, event);
        delivering_ = false;
        keepPress(*pointer);
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Escape belongs to the dialog that holds the focus: no shortcut of the window takes it.
        auto* const key = static_cast<QKeyEvent*>(event);
        if (isEscape(*key) && containsFocus()) {
            key->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* const key = static_cast<QKeyEvent*>(event);
        // Tab stays inside the dialog, also when nothing in it takes the focus.
        if (isTab(*key) && containsFocus()) {
            cycleFocus(!isBackward(*key));
            key->accept();
            return true;
        }
    }
    return false;
}

bool DialogHost::isBeneath(const QQuickItem* item) const
{
    for (const QQuickItem* visual = item; visual != nullptr; visual = visual->parentItem()) {
        // The layer popups are drawn in, exactly.
        if (QLatin1StringView(visual->metaObject()->className()) == QLatin1StringView("QQuickOverlay"))
            return false;
        if (const auto* const host = qobject_cast<const DialogHost*>(visual); host != nullptr && host->isOpen())
            return false;
    }
    return true;
}

bool DialogHost::coversPoints(const QPointerEvent& event) const
{
    if (!isVisible())
        return false;
    const QList<QEventPoint>& points = event.points();
    return !points.isEmpty() && std::all_of(points.begin(), points.end(), [this](const QEventPoint& point) {
        return contains(mapFromScene(point.scenePosition()));
    });
}

bool DialogHost::isBeneathGrabber(const QObject* grabber) const
{
    // A pointer handler belongs to the item it is declared in, its parent.
    const QObject* owner = qobject_cast<const QQuickItem*>(grabber) != nullptr ? grabber : grabber->parent();
    const auto* const item = qobject_cast<const QQuickItem*>(owner);
    return item != nullptr && isBeneath(item);
}

void DialogHost::keepPress(QPointerEvent& event)
{
    for (const QEventPoint& point : event.points()) {
        // A handler beneath that watches the press would still act on its release: it is made the press's holder
        // and then loses it, which cancels it without a tap.
        const QList<QPointer<QObject>> watching = event.passiveGrabbers(point);
        for (const QPointer<QObject>& watcher : watching) {
            if (watcher.isNull() || !isBeneathGrabber(watcher.data()))
                continue;
            event.removePassiveGrabber(point, watcher.data());
            event.setExclusiveGrabber(point, watcher.data());
            event.setExclusiveGrabber(point, this);
        }
        QObject* const holder = event.exclusiveGrabber(point);
        if (holder == nullptr || isBeneathGrabber(holder))
            event.setExclusiveGrabber(point, this);
    }
    event.accept();
}

QList<QQuickItem*> DialogHost::tabItems() const
{
    QList<QQuickItem*> found;
    const auto visit = [&found](const auto& self, QQuickItem* item) -> void {
        for (QQuickItem* child : item->childItems()) {
            if (!child->isVisible() || !child->isEnabled())
                continue;
            if (child->activeFocusOnTab())
                found.append(child);
            self(self, child);
        }
    };
    visit(visit, const_cast<DialogHost*>(this));
    return found;
}

bool DialogHost::cycleFocus(bool forward)
{
    const QList<QQuickItem*> items = tabItems();
    if (items.isEmpty())
        return false;
    QQuickItem* const focused = window()->activeFocusItem();
    // The reachable item that holds the focus, or whose part does (an editable box's text field).
    qsizetype at = -1;
    for (const QQuickItem* visual = focused; visual != nullptr && visual != this && at < 0;
         visual = visual->parentItem())
        at = items.indexOf(const_cast<QQuickItem*>(visual));
    QQuickItem* target = nullptr;
    if (at < 0)
        target = forward ? items.constFirst() : items.constLast();
    else
        target = items.at((at + (forward ? 1 : items.size() - 1)) % items.size());
    target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void DialogHost::keyPressEvent(QKeyEvent* event)
{
    if (!isEscape(*event)) {
        event->ignore();
        return;
    }
    // Escape closes the dialog when it may, and never reaches what lies behind it.
    if (ViewModels::Command* const close = closeCommand_.data(); close != nullptr && close->canExecute())
        close->execute();
    event->accept();
}

void DialogHost::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void DialogHost::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void DialogHost::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void DialogHost::hoverMoveEvent(QHoverEvent* event)
{
    event->accept();
}

void DialogHost::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && isOpen_) {
        QQuickWindow* const before = watchedWindow_;
        watchWindow(value.window);
        countOpenIn(before);
        countOpenIn(value.window);
        postKeepFocus();
    }
}

} // namespace Orvo::Desktop
