/*
 * Computes a popup's vertical place in window coordinates and writes it back as the popup's y and
 * height. Showing records the requested point and connects to the window's height; from then until
 * closing, height changes run the same placement again. The recorded point doubles as the sign
 * that the popup is showing: while it is empty, reposition does nothing.
 */
#include "Desktop/Behaviors/PopupPlacement.h"

#include <QMetaMethod>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>

namespace Orvo::Desktop {

namespace {

// A connection from a signal of the popup, found by its signature, to an invokable of the behaviour; none when the
// object has no such signal.
void hookPopupSignal(QObject* sender, const char* signal, QObject* receiver, const char* method)
{
    const QMetaObject* senderType = sender->metaObject();
    const int signalIndex = senderType->indexOfSignal(signal);
    const int methodIndex = receiver->metaObject()->indexOfMethod(method);
    if (signalIndex < 0 || methodIndex < 0)
        return;
    QObject::connect(sender, senderType->method(signalIndex), receiver, receiver->metaObject()->method(methodIndex));
}

qreal popupMargin(const QObject& popup, const char* name)
{
    // A negative margin counts as 0, and so does a property the object lacks, whose invalid value
    // converts to 0.
    return std::max<qreal>(0, popup.property(name).toReal());
}

} // namespace

PopupPlacement::Place PopupPlacement::place(
    qreal wanted, qreal anchorTop, qreal anchorBottom, qreal windowHeight, qreal topMargin, qreal bottomMargin)
{
    // The room between the margins; an anchor reaching past a margin counts as lying on it.
    const qreal top = std::max<qreal>(0, topMargin);
    // Bottom never lies above top, which std::clamp requires. With a window of 100 and margins of
    // 60 each, both become 60 and there is no room on either side.
    const qreal bottom = std::max(top, windowHeight - std::max<qreal>(0, bottomMargin));
    const qreal upper = std::clamp(anchorTop, top, bottom);
    const qreal lower = std::clamp(anchorBottom, top, bottom);
    const qreal below = bottom - lower;
    const qreal above = upper - top;
    // Example: window 600, margins 10, anchor from 500 to 530 leave 60 below and 490 above. A
    // wanted height of 300 goes above with its top at 200; a wanted 550 fits neither side and gets
    // top 10 and height 490.
    if (wanted <= below)
        return { .top = lower, .height = wanted };
    if (wanted <= above)
        return { .top = upper - wanted, .height = wanted };
    // Neither side holds it: the side with more room, filled.
    if (below >= above)
        return { .top = lower, .height = below };
    return { .top = top, .height = above };
}

PopupPlacement::PopupPlacement(QObject* owner)
    : QObject(owner)
    , popup_(owner)
{
    if (popup_ == nullptr)
        return;
    hookPopupSignal(popup_, "aboutToShow()", this, "aboutToShow()");
    hookPopupSignal(popup_, "closed()", this, "closed()");
    // This hook lasts as long as the popup, so it also fires while the popup is closed; reposition
    // ignores it then.
    hookPopupSignal(popup_, "implicitHeightChanged()", this, "reposition()");
}

PopupPlacement* PopupPlacement::qmlAttachedProperties(QObject* owner)
{
    return new PopupPlacement(owner);
}

void PopupPlacement::setAnchor(QQuickItem* anchor)
{
    if (anchor_ == anchor)
        return;
    anchor_ = anchor;
    emit anchorChanged();
}

QQuickItem* PopupPlacement::parentItem() const
{
    return popup_->property("parent").value<QQuickItem*>();
}

void PopupPlacement::aboutToShow()
{
    // Drops the hook of an earlier showing, so the window's height is not connected twice and a
    // popup moved to another window follows the new one.
    disconnect(windowHeightHook_);
    const QQuickItem* parent = parentItem();
    if (parent != nullptr && parent->window() != nullptr)
        windowHeightHook_ = connect(parent->window(), &QWindow::heightChanged, this, &PopupPlacement::reposition);
    if (anchor_ != nullptr) {
        asked_ = QPointF(popup_->property("x").toReal(), popup_->property("y").toReal());
        reposition();
        return;
    }
    // A menu opened at a point takes that point only after it announced its showing: read it once the opening is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The popup may have closed before this queued call ran; storing a point then would
            // make it look as if it were showing.
            if (!popup_->property("visible").toBool())
                return;
            asked_ = QPointF(popup_->property("x").toReal(), popup_->property("y").toReal());
            reposition();
        },
        Qt::QueuedConnection);
}

void PopupPlacement::closed()
{
    disconnect(windowHeightHook_);
    asked_.reset();
}

void PopupPlacement::reposition()
{
    // The stored point is used rather than the popup's current y, because placing overwrites y and
    // a second run would otherwise start from its own result.
    if (!asked_)
        return;
    const QQuickItem* parent = parentItem();
    if (parent == nullptr || parent->window() == nullptr)
        return;
    qreal anchorTop = 0;
    qreal anchorBottom = 0;
    // An anchor in another window has no usable scene position here, so the requested point is
    // taken instead, as a span of no height.
    if (anchor_ != nullptr && anchor_->window() == parent->window()) {
        const QRectF span = anchor_->mapRectToScene(QRectF(0, 0, anchor_->width(), anchor_->height()));
        anchorTop = span.top();
        anchorBottom = span.bottom();
    } else {
        anchorTop = anchorBottom = parent->mapToScene(*asked_).y();
    }
    // The implicit height is what the popup wants, whatever height was set on it before, so a
    // popup cut short can grow back when the window does.
    const Place placed = place(popup_->property("implicitHeight").toReal(), anchorTop, anchorBottom,
        parent->window()->height(), popupMargin(*popup_, "topMargin"), popupMargin(*popup_, "bottomMargin"));
    // The place is in window coordinates while y is relative to the parent, hence the mapping
    // back.
    popup_->setProperty("y", parent->mapFromScene(QPointF(0, placed.top)).y());
    popup_->setProperty("height", placed.height);
}

} // namespace Orvo::Desktop
