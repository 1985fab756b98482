/*
 * Decides what a merge left behind by comparing the snapshots from before and after it with the
 * incoming commit. The tests only read the snapshots and the texts passed in, so the caller
 * supplies tree ids and commit fields. couldBeMergeCommit() is the broad test, and matchesCommit()
 * settles it by parents and tree.
 */
#include "Domain/Merge/MergeStateCheck.h"

#include "Domain/Status/SnapshotComparison.h"

namespace Orvo::Domain {

bool MergeStateCheck::sameBranchAndIndex() const
{
    return actual->branch == before->branch && actual->indexFingerprint == before->indexFingerprint;
}

bool MergeStateCheck::hasPendingMerge() const
{
    return sameBranchAndIndex() && actual->head == before->head && actual->hasSupportedMerge()
        && actual->merge.has_value() && actual->merge->incomingHead == incomingHead;
}

bool MergeStateCheck::needsMetadataCleanup() const
{
    // HEAD itself is not compared, since it may have moved already; the merge record must name the
    // old HEAD instead. An absent limitation fails the test, and only a present, empty one passes.
    const std::optional<RepositoryMerge>& merge = actual->merge;
    return actual->operation == RepositoryOperation::Merge && actual->limitations.isEmpty() && merge.has_value()
        && merge->limitation.has_value() && merge->limitation->isEmpty() && merge->incomingHead == incomingHead
        && merge->originalHead == before->head;
}

bool MergeStateCheck::leftPendingMerge(std::optional<int> exitCode, bool cancelled) const
{
    return !cancelled && exitCode.has_value() && *exitCode != 0 && hasPendingMerge();
}

bool MergeStateCheck::isFastForward(const QString& tree, const QString& incomingTree) const
{
    return sameBranchAndIndex() && actual->head == incomingHead && actual->operation == RepositoryOperation::None
        && tree == incomingTree;
}

bool MergeStateCheck::couldBeMergeCommit(const QString& tree) const
{
    return sameBranchAndIndex() && actual->head.has_value() && actual->head != before->head && !tree.isEmpty();
}

bool MergeStateCheck::matchesCommit(const QStringList& fields, const QString& expectedTree) const
{
    // The parents are one text joined by a single space, so swapped parents or a third one do not
    // match.
    return fields.size() == 2 && fields[0] == before->head.value_or(QString()) + QLatin1Char(' ') + incomingHead
        && fields[1] == expectedTree;
}

bool MergeStateCheck::hasFinishedMerge(const RepositorySnapshot& later) const
{
    // HEAD is compared with the snapshot read after the merge, but branch and index with the one
    // from before it.
    return later.head == actual->head && later.branch == before->branch && later.operation == RepositoryOperation::None
        && later.indexFingerprint == before->indexFingerprint;
}

bool MergeStateCheck::isUnchanged(const QString& tree, const QString& otherTree) const
{
    return SnapshotComparison::sameStateForSync(*before, *actual) && actual->files.isEmpty() && tree == otherTree;
}

} // namespace Orvo::Domain
