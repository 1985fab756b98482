/*
 * Builds the record text of a stash operation from the same three fields that equality compares.
 */
#include "Domain/Stash/StashOperation.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString StashOperation::toString() const
{
    return RecordText(QStringLiteral("StashOperation"))
        .add("Message", message)
        .add("IncludeUntracked", includeUntracked)
        .add("Id", id)
        .text();
}

} // namespace Orvo::Domain
