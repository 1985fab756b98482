/*
 * Writes a resolved path as record text, with its resolution as a name rather than a number.
 */
#include "Domain/Status/ResolvedPath.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ResolvedPath::toString() const
{
    return RecordText(QStringLiteral("ResolvedPath"))
        .add("Path", path)
        .add("How", resolutionName(how))
        .add("HasMarkers", hasMarkers)
        .add("Reopens", reopens)
        .text();
}

} // namespace Orvo::Domain
