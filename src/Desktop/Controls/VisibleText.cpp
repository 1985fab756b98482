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

void VisibleText::keep(QObject* item) const
{
    if (item == nullptr)
        return;
    const QString text = item->property("text").toString();
    const QString shown = Domain::revealHiddenMarks(text);
    // Each escape is longer than its mark: an unchanged length is an unchanged text.
    if (shown.size() != text.size())
        item->setProperty("text", shown);
}

} // namespace Orvo::Desktop
