#include "Domain/Status/OpenConflict.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString OpenConflict::toString() const
{
    return RecordText(QStringLiteral("OpenConflict")).add("Path", path_).add("Blocks", blocks_).text();
}

} // namespace Orvo::Domain
