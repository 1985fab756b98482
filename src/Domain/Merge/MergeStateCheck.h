#pragma once

#include "Domain/Status/RepositorySnapshot.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Orvo::Domain {

// After git ran a merge: the snapshot before, the snapshot read afterwards and what was merged in, with the tests
// by which the merge writer decides what actually happened. Text comparisons are ordinal; two absent values are
// equal (two detached heads are on the same branch). Both snapshots must be present.
struct MergeStateCheck {
    std::shared_ptr<const RepositorySnapshot> before;
    std::shared_ptr<const RepositorySnapshot> actual;
    // Commit id of what was merged in.
    QString incomingHead;

    // Git stopped with the merge still pending: HEAD, branch and index as before and git's merge state names the
    // incoming commit.
    bool hasPendingMerge() const;
    // Git's merge state is left over after the merge itself ended: recorded for the incoming commit and the old
    // HEAD, with nothing that stops this client from finishing it.
    bool needsMetadataCleanup() const;

    // Git failed (it was not cancelled) and left the merge pending.
    bool leftPendingMerge(std::optional<int> exitCode, bool cancelled) const;
    // The branch moved to the incoming commit without a merge, and the two trees are equal.
    bool isFastForward(const QString& tree, const QString& incomingTree) const;
    // HEAD moved on the same branch with the same index, to a commit with a tree.
    bool couldBeMergeCommit(const QString& tree) const;
    // The new commit's fields are its parents (the old HEAD, then the incoming commit) and the expected tree.
    bool matchesCommit(const QStringList& fields, const QString& expectedTree) const;
    // A later snapshot shows the merge finished at the commit read afterwards.
    bool hasFinishedMerge(const RepositorySnapshot& later) const;
    // Nothing moved, nothing is changed, and the two trees are equal.
    bool isUnchanged(const QString& tree, const QString& otherTree) const;

    bool operator==(const MergeStateCheck& other) const = default;

private:
    bool sameBranchAndIndex() const;
};

} // namespace Orvo::Domain
