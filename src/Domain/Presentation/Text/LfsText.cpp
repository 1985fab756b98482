#include "Domain/Presentation/Text/LfsText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::LfsText {

QString file(std::optional<qint64> oldSize, std::optional<qint64> newSize, bool downloaded)
{
    QString text = QStringLiteral("Git LFS file");
    if (oldSize && newSize)
        text += QStringLiteral(" · ") + Counted::size(*oldSize) + QStringLiteral(" → ") + Counted::size(*newSize);
    else if (oldSize || newSize)
        text += QStringLiteral(" · ") + Counted::size(oldSize ? *oldSize : *newSize);
    if (!downloaded)
        text += QLatin1String(". Its content is not downloaded.");
    return text;
}

} // namespace Orvo::Domain::LfsText
