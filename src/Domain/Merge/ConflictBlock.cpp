/*
 * Renders a block's four marker indexes as named fields of one record text; a missing ancestor
 * goes in as -1.
 */
#include "Domain/Merge/ConflictBlock.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ConflictBlock::toString() const
{
    return RecordText(QStringLiteral("ConflictBlock"))
        .add("Start", start)
        .add("Base", base)
        .add("Separator", separator)
        .add("End", end)
        .text();
}

} // namespace Orvo::Domain
