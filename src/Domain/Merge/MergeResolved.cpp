/*
 * Prints a resolved file with its resolution by name and the derived canReopen();
 * reopenReplacesEdits() is not part of the text.
 */
#include "Domain/Merge/MergeResolved.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString MergeResolved::toString() const
{
    return RecordText(QStringLiteral("MergeResolved"))
        .add("Path", path)
        .add("How", resolutionName(how))
        .add("HasMarkers", hasMarkers)
        .add("Staged", staged)
        .add("Reopens", reopens)
        .add("CanReopen", canReopen())
        .text();
}

} // namespace Orvo::Domain
