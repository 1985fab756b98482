#include "Domain/Stash/StashOperation.h"

#include "Domain/Status/RecordText.h"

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
