/*
 * Provides an empty choice and the text form of the record.
 */
#include "Domain/Sync/SyncBranchChoice.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

const SyncBranchChoice& SyncBranchChoice::empty()
{
    // Built on the first call; later calls return the same object.
    static const SyncBranchChoice instance;
    return instance;
}

QString SyncBranchChoice::toString() const
{
    return RecordText(QStringLiteral("SyncBranchChoice")).add("Branches", branches).add("Chosen", chosen).text();
}

} // namespace Orvo::Domain
