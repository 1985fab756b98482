/*
 * Stores a dialog's component and opening condition; equal values are ignored, and a change is
 * signalled after it is stored.
 */
#include "Desktop/Views/Shell/OverlaySlot.h"

namespace Orvo::Desktop {

OverlaySlot::OverlaySlot(QObject* parent)
    : QObject(parent)
{
}

void OverlaySlot::setDialog(QQmlComponent* dialog)
{
    if (dialog == dialog_)
        return;
    dialog_ = dialog;
    emit dialogChanged();
}

void OverlaySlot::setOpens(bool opens)
{
    if (opens == opens_)
        return;
    opens_ = opens;
    emit opensChanged();
}

} // namespace Orvo::Desktop
