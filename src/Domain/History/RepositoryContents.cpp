/*
 * Writes the repository's counts, size and shallow flag as one labelled record, in the order the
 * fields are declared.
 */
#include "Domain/History/RepositoryContents.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString RepositoryContents::toString() const
{
    // The git size is turned into text here; the other values are passed as they are.
    return RecordText(QStringLiteral("RepositoryContents"))
        .add("LocalBranches", localBranches)
        .add("RemoteBranches", remoteBranches)
        .add("Tags", tags)
        .add("Stashes", stashes)
        .add("Submodules", submodules)
        .add("LfsFiles", lfsFiles)
        .add("GitSize", QString::number(gitSize))
        .add("IsShallow", isShallow)
        .add("Worktrees", worktrees)
        .text();
}

} // namespace Orvo::Domain
