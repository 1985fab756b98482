#include "Domain/Status/ResolvedPath.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ResolvedPath::toString() const
{
    return RecordText(QStringLiteral("ResolvedPath"))
        .add("Path", path_)
        .add("How", resolutionName(how_))
        .add("HasMarkers", hasMarkers_)
        .add("Reopens", reopens_)
        .text();
}

} // namespace Orvo::Domain
