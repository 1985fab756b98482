#include "Desktop/Controls/VisibleText.h"

#include "Domain/Paths/HiddenMarks.h"

namespace Orvo::Desktop {

VisibleText::VisibleText(QObject* parent)
    : QObject(parent)
{
}

QString VisibleText::of(const QString& text) const
{
    return Domain::revealHiddenMarks(text);
}

} // namespace Orvo::Desktop
