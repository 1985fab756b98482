#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace Orvo::Desktop {

// Remembers the item that has keyboard focus in the window and gives focus back to it; unless released, when it
// goes out of scope (also when a step failed).
class FocusReturn {
public:
    explicit FocusReturn(QQuickWindow* window)
        : window_(window)
        , item_(window ? window->activeFocusItem() : nullptr)
    {
    }
    ~FocusReturn()
    {
        if (armed_)
            restore();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // Focuses the remembered item; when there was none or it cannot take focus, the item of the fallback name. The
    // focus is the window's own: its item gets active focus whenever the window is active.
    void restore(const QString& fallbackName = {})
    {
        armed_ = false;
        if (!window_)
            return;
        if (takesFocus(item_)) {
            item_->forceActiveFocus();
            return;
        }
        if (fallbackName.isEmpty() || !window_->contentItem())
            return;
        QQuickItem* const fallback = window_->contentItem()->findChild<QQuickItem*>(fallbackName);
        if (takesFocus(fallback))
            fallback->forceActiveFocus();
    }
    void release() noexcept { armed_ = false; }

private:
    // An item of this window that is shown and enabled; the window's root item stands for no item.
    bool takesFocus(const QQuickItem* item) const
    {
        return item && item != window_->contentItem() && item->window() == window_ && item->isVisible()
            && item->isEnabled();
    }

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> item_;
    bool armed_ = true;
};

} // namespace Orvo::Desktop
