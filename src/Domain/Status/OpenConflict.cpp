/*
 * Writes a conflicted path and its optional block count as record text.
 */
#include "Domain/Status/OpenConflict.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString OpenConflict::toString() const
{
    return RecordText(QStringLiteral("OpenConflict")).add("Path", path).add("Blocks", blocks).text();
}

} // namespace Orvo::Domain
