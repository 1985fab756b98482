#include "Domain/Merge/MergeConflict.h"

#include "Domain/Status/RecordText.h"

namespace Orvo::Domain {

bool MergeConflict::missingOnMine() const noexcept
{
    return file_.index == u'D' || (file_.index == u'U' && file_.worktree == u'A');
}

bool MergeConflict::missingOnTheirs() const noexcept
{
    return file_.worktree == u'D' || (file_.index == u'A' && file_.worktree == u'U');
}

QString MergeConflict::toString() const
{
    return RecordText(QStringLiteral("MergeConflict"))
        .add("File", file_)
        .add("Blocks", blocks_)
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
