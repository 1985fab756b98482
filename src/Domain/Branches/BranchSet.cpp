/*
 * Renders the reader's result as text: both branch lists, the current name and whether the lists
 * were cut short.
 */
#include "Domain/Branches/BranchSet.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString BranchSet::toString() const
{
    return RecordText(QStringLiteral("BranchSet"))
        .add("Local", local)
        .add("Remote", remote)
        .add("Current", current)
        .add("Truncated", truncated)
        .text();
}

} // namespace Orvo::Domain
