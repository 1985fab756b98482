/*
 * Writes a contributor as record text, from its identity and commit count.
 */
#include "Domain/History/Contributor.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString Contributor::toString() const
{
    return RecordText(QStringLiteral("Contributor")).add("Identity", identity).add("Commits", commits).text();
}

} // namespace Orvo::Domain
