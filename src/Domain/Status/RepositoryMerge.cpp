/*
 * Turns a merge state into record text for display, field by field in declaration order; absent
 * values are passed on as optionals.
 */
#include "Domain/Status/RepositoryMerge.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString RepositoryMerge::toString() const
{
    return RecordText(QStringLiteral("RepositoryMerge"))
        .add("IncomingHead", incomingHead)
        .add("OriginalHead", originalHead)
        .add("Message", message)
        .add("Fingerprint", fingerprint)
        .add("Limitation", limitation)
        .text();
}

} // namespace Orvo::Domain
