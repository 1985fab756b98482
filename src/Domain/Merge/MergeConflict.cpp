/*
 * Reads from a conflicted row's two status letters which side has no version of the file, and
 * prints the record with the answers derived from it.
 */
#include "Domain/Merge/MergeConflict.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

bool MergeConflict::missingOnMine() const noexcept
{
    // UA means only theirs added the path. DU and DD match on the first letter alone, and DD
    // counts as missing on both sides.
    return file.index == u'D' || (file.index == u'U' && file.worktree == u'A');
}

bool MergeConflict::missingOnTheirs() const noexcept
{
    return file.worktree == u'D' || (file.index == u'A' && file.worktree == u'U');
}

QString MergeConflict::toString() const
{
    return RecordText(QStringLiteral("MergeConflict"))
        .add("File", file)
        .add("Blocks", blocks)
        .add("DeletedByMine", deletedByMine())
        .add("DeletedByTheirs", deletedByTheirs())
        .add("MissingOnMine", missingOnMine())
        .add("MissingOnTheirs", missingOnTheirs())
        .add("IsDeletion", isDeletion())
        .add("CanMarkResolved", canMarkResolved())
        .add("TakesSides", takesSides())
        .add("TakesMergeTool", takesMergeTool())
        .text();
}

} // namespace Orvo::Domain
