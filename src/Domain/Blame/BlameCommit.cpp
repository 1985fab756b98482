/*
 * Tells an uncommitted line by testing the id with GitObjectId, and renders the record as text
 * with the time in ISO form. An uncommitted line still fills a BlameCommit, so callers must ask
 * rather than look for a missing commit.
 */
#include "Domain/Blame/BlameCommit.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain {

bool BlameCommit::isUncommitted() const
{
    return GitObjectId::isZero(id);
}

QString BlameCommit::toString() const
{
    return RecordText(QStringLiteral("BlameCommit"))
        .add("Id", id)
        .add("Author", author)
        .add("Time", time.toString(Qt::ISODate))
        .add("Summary", summary)
        .add("Path", path)
        .add("Previous", previous)
        .add("PreviousPath", previousPath)
        .text();
}

} // namespace Orvo::Domain
