#include "Domain/Presentation/Text/MergeText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::MergeText {

const QString& tooLarge()
{
    static const QString text = QStringLiteral("This file is larger than ") + Counted::megabytes(conflictTextLimit)
        + QStringLiteral(". Use a side, the editor or the merge tool.");
    return text;
}

QString useSideTip(const QString& sideWord)
{
    return QStringLiteral("Take ") + sideWord + QStringLiteral(" for the whole file, and stage it");
}

} // namespace Orvo::Domain::MergeText
