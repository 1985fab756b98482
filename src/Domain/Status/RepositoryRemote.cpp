/*
 * Writes a remote's name and both of its addresses as record text, in declaration order.
 */
#include "Domain/Status/RepositoryRemote.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString RepositoryRemote::toString() const
{
    return RecordText(QStringLiteral("RepositoryRemote"))
        .add("Name", name)
        .add("FetchAddress", fetchAddress)
        .add("PushAddress", pushAddress)
        .text();
}

} // namespace Orvo::Domain
