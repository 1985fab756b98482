/*
 * Renders both kinds of part with the same fields, so a context part still passes its block of -1
 * and absent sides.
 */
#include "Domain/Merge/ConflictPart.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ConflictPart::toString() const
{
    return RecordText(QStringLiteral("ConflictPart"))
        .add("Lines", lines)
        .add("GapBefore", gapBefore)
        .add("Block", block)
        .add("Title", title)
        .add("Mine", mine)
        .add("Theirs", theirs)
        .text();
}

} // namespace Orvo::Domain
