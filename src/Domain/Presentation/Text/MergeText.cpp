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

const QString& submoduleConflict()
{
    static const QString text = QStringLiteral("Each side records its own commit of this submodule. Use a side to "
                                               "keep that commit; Update submodules then checks it out.");
    return text;
}

const QString& nonUtf8Path()
{
    static const QString text = QStringLiteral(
        "This path contains non-UTF-8 bytes, so Orvo cannot name it to Git. Use your Git tools for this file.");
    return text;
}

} // namespace Orvo::Domain::MergeText
