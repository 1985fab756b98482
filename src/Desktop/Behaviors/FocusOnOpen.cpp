/*
 * Turns visibility changes anywhere above an item into one queued focus move. Setting the target
 * starts the watch; entering a window then connects to the item, its ancestors and the window, and
 * leaving it drops those connections. Each signal leads to the same visibility check, and a passed
 * check posts the step that picks the target or the fallback at the moment it runs.
 */
#include "Desktop/Behaviors/FocusOnOpen.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <utility>

namespace Orvo::Desktop {

FocusOnOpen::FocusOnOpen(QObject* owner)
    : QObject(owner)
    , item_(qobject_cast<QQuickItem*>(owner))
{
}

FocusOnOpen* FocusOnOpen::qmlAttachedProperties(QObject* owner)
{
    return new FocusOnOpen(owner);
}

FocusOnOpen* FocusOnOpen::of(QObject* owner)
{
    return qobject_cast<FocusOnOpen*>(qmlAttachedPropertiesObject<FocusOnOpen>(owner, true));
}

void FocusOnOpen::setTarget(QQuickItem* target)
{
    if (target_ == target)
        return;
    target_ = target;
    emit targetChanged();
    // Once the item is watched this returns at once: a later target does not pull the focus by
    // itself, it is used by the next focusing step.
    watch();
}

void FocusOnOpen::setSelectAll(bool selectAll)
{
    if (selectAll_ == selectAll)
        return;
    selectAll_ = selectAll;
    emit selectAllChanged();
}

void FocusOnOpen::setFallback(QQuickItem* fallback)
{
    if (fallback_ == fallback)
        return;
    fallback_ = fallback;
    emit fallbackChanged();
}

bool FocusOnOpen::isEffectivelyVisible(const QQuickItem* item)
{
    // An item's own visibility already takes its ancestors' into account.
    return item && item->isVisible() && item->window() && item->window()->isVisible();
}

void FocusOnOpen::watch()
{
    if (watched_ || !item_)
        return;
    watched_ = true;
    emit watchedChanged();
    connect(item_, &QQuickItem::windowChanged, this, &FocusOnOpen::followWindow);
    // An item already in a window gets no signal for it, so the entry is handled here, including
    // the first focus move if it is visible.
    if (item_->window())
        followWindow(item_->window());
}

void FocusOnOpen::followWindow(QQuickWindow* window)
{
    unwatchChain();
    if (!window)
        return;
    watchChain();
    if (isEffectivelyVisible(item_))
        post();
}

void FocusOnOpen::watchChain()
{
    for (QQuickItem* visual = item_; visual; visual = visual->parentItem()) {
        chainHooks_.append(connect(visual, &QQuickItem::visibleChanged, this, &FocusOnOpen::visibilityChanged));
        // An ancestor moving elsewhere changes the chain.
        chainHooks_.append(connect(visual, &QQuickItem::parentChanged, this, &FocusOnOpen::rewatchChain));
    }
    // An item's visibility says nothing about whether its window is shown, so the window needs a
    // hook of its own.
    if (QQuickWindow* window = item_->window())
        chainHooks_.append(connect(window, &QWindow::visibleChanged, this, &FocusOnOpen::visibilityChanged));
}

void FocusOnOpen::unwatchChain()
{
    for (const QMetaObject::Connection& hook : std::as_const(chainHooks_))
        disconnect(hook);
    chainHooks_.clear();
}

void FocusOnOpen::rewatchChain()
{
    // The hooks are rebuilt whole, because the list may hold ancestors the item no longer has.
    // Without a window the list stays empty until followWindow fills it.
    unwatchChain();
    if (item_->window())
        watchChain();
}

void FocusOnOpen::visibilityChanged()
{
    // Hiding sends the same signals as showing; this check lets the hiding ones pass without
    // effect.
    if (isEffectivelyVisible(item_))
        post();
}

void FocusOnOpen::post()
{
    if (posted_)
        return;
    posted_ = true;
    // Queued, so that whatever the showing realises is in place first.
    QMetaObject::invokeMethod(this, &FocusOnOpen::focusStep, Qt::QueuedConnection);
}

void FocusOnOpen::focusStep()
{
    // Cleared before the focus moves, so a visibility change set off by the move can queue another
    // step.
    posted_ = false;
    QQuickItem* element = isEffectivelyVisible(target_) ? target_.data() : fallback_.data();
    if (!element)
        return;
    element->forceActiveFocus(Qt::OtherFocusReason);
    // Only a text field has its text selected; a combo box, even an editable one, keeps its text as it is.
    if (selectAll_ && element->inherits("QQuickTextInput"))
        QMetaObject::invokeMethod(element, "selectAll");
}

} // namespace Orvo::Desktop
