/*
 * Builds the text form of a remote's record, passing both addresses and the limitation on just as
 * they are stored.
 */
#include "Domain/Sync/SyncRemote.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString SyncRemote::toString() const
{
    return RecordText(QStringLiteral("SyncRemote"))
        .add("Name", name)
        .add("FetchAddress", fetchAddress)
        .add("PushAddress", pushAddress)
        .add("ConfigurationId", configurationId)
        .add("Limitation", limitation)
        .text();
}

} // namespace Orvo::Domain
