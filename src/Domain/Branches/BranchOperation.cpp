/*
 * Renders a branch write as text, including the optional values that decide how the branch is
 * created, tracked or deleted.
 */
#include "Domain/Branches/BranchOperation.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString BranchOperation::toString() const
{
    return RecordText(QStringLiteral("BranchOperation"))
        .add("Name", name)
        .add("StartPoint", startPoint)
        .add("Switch", switchTo)
        .add("Track", track)
        .add("ForceAt", forceAt)
        .text();
}

} // namespace Orvo::Domain
