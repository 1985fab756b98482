/*
 * Turns a sync branch into text: a short name for display, and a record text that includes that
 * name.
 */
#include "Domain/Sync/SyncBranch.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Naming/RefNames.h"

namespace Orvo::Domain {

QString SyncBranch::display() const
{
    // "refs/heads/main" gives "main".
    return RefNames::localBranch(sourceRef).value_or(sourceRef);
}

QString SyncBranch::toString() const
{
    return RecordText(QStringLiteral("SyncBranch"))
        .add("SourceRef", sourceRef)
        .add("TrackingRef", trackingRef)
        .add("IsNew", isNew)
        .add("Display", display())
        .text();
}

} // namespace Orvo::Domain
