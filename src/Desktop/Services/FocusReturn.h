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

    // Focuses the remembered item; when there was none or it cannot take focus, the item of the fallback name.
    void restore(const QString& fallbackName = {})
    {
        armed_ = false;
        if (item_ && item_->window() == window_) {
            item_->forceActiveFocus();
            if (item_->hasActiveFocus())
                return;
        }
        if (fallbackName.isEmpty() || !window_ || !window_->contentItem())
            return;
        if (QQuickItem* const fallback = window_->contentItem()->findChild<QQuickItem*>(fallbackName))
            fallback->forceActiveFocus();
    }
    void release() noexcept { armed_ = false; }

private:
    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> item_;
    bool armed_ = true;
};

} // namespace Orvo::Desktop
