/*
 * Gives one rebase step a text form and shortens its commit id.
 */
#include "Domain/Rebase/RebaseCommit.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain {

QString RebaseCommit::shortId() const
{
    return GitObjectId::shortId(id, 7);
}

QString RebaseCommit::toString() const
{
    // ShortId is worked out from the id on each call; it is no stored field, so it plays no part
    // in equality.
    return RecordText(QStringLiteral("RebaseCommit"))
        .add("Action", action)
        .add("Id", id)
        .add("Subject", subject)
        .add("ShortId", shortId())
        .text();
}

} // namespace Orvo::Domain
