/*
 * Builds the one-line label of a Git LFS file from whichever sizes are known and whether its
 * content is present.
 */
#include "Domain/Presentation/Text/LfsText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::LfsText {

QString file(std::optional<qint64> oldSize, std::optional<qint64> newSize, bool present)
{
    QString text = QStringLiteral("Git LFS file");
    // The tests ask whether a size is known, not whether it is above zero, so an empty file still
    // shows its size. With only one size known, it stands alone without the arrow.
    if (oldSize && newSize)
        text += QStringLiteral(" \u00b7 ") + Counted::size(*oldSize) + QStringLiteral(" \u2192 ")
            + Counted::size(*newSize);
    else if (oldSize || newSize)
        text += QStringLiteral(" \u00b7 ") + Counted::size(oldSize ? *oldSize : *newSize);
    if (!present)
        text += QStringLiteral(". Its content is not downloaded.");
    return text;
}

} // namespace Orvo::Domain::LfsText
