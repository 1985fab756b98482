/*
 * Counts the incoming commits beyond the listed ones, and provides the shared unread preview and
 * the text form.
 */
#include "Domain/Merge/MergePreview.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

int MergePreview::moreCount() const
{
    // With 12 incoming and 5 listed this is 7.
    const qsizetype more = qsizetype(incomingCount) - incoming.size();
    return more < 1 ? 0 : int(more);
}

const MergePreview& MergePreview::empty()
{
    // The list is given explicitly because an absent one would mean a failed conflict check.
    static const MergePreview preview { .conflicts = QList<GitPath> {} };
    return preview;
}

QString MergePreview::toString() const
{
    return RecordText(QStringLiteral("MergePreview"))
        .add("IntoHead", intoHead)
        .add("FromHead", fromHead)
        .add("Incoming", incoming)
        .add("IncomingCount", incomingCount)
        .add("OwnCount", ownCount)
        .add("Conflicts", conflicts)
        .add("SharesNoCommit", sharesNoCommit)
        .text();
}

} // namespace Orvo::Domain
