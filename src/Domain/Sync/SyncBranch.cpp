#include "Domain/Sync/SyncBranch.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Naming/RefNames.h"

namespace Orvo::Domain {

QString SyncBranch::display() const
{
    return RefNames::localBranch(sourceRef_).value_or(sourceRef_);
}

QString SyncBranch::toString() const
{
    return RecordText(QStringLiteral("SyncBranch"))
        .add("SourceRef", sourceRef_)
        .add("TrackingRef", trackingRef_)
        .add("IsNew", isNew_)
        .add("Display", display())
        .text();
}

} // namespace Orvo::Domain
