/*
 * Prints a commit's details as a record, listing the parents next to the members although they are
 * read from the commit through parents().
 */
#include "Domain/History/CommitDetails.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString CommitDetails::toString() const
{
    return RecordText(QStringLiteral("CommitDetails"))
        .add("Commit", commit)
        .add("Message", message)
        .add("Files", files)
        .add("FileNotice", fileNotice)
        .add("Parents", parents())
        .add("Signature", signature)
        .add("IsShallowBoundary", isShallowBoundary)
        .text();
}

} // namespace Orvo::Domain
