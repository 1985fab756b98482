#pragma once

#include "Domain/Branches/BranchSet.h"
#include "Domain/Merge/MergePreview.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Rebase/RewriteRange.h"
#include "Domain/Stash/StashEntry.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Tags/TagInfo.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/RebasePreview.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

// Branches, tags, stashes and the questions the branch pages ask, for the snapshot the caller shows. Each read gives
// none when it was refused or its result went stale (like IHistoryWorkspace); where the reader itself may answer
// nothing (distance, rewrite range, remote address), that is none as well. A refused question is never false or 0.
class IBranchWorkspace {
public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    virtual ~IBranchWorkspace() = default;

    virtual QCoro::Task<std::optional<Domain::BranchSet>> readBranchesAsync(
        Snapshot snapshot, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<QList<Domain::TagInfo>>> readTagsAsync(
        Snapshot snapshot, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<QList<Domain::StashEntry>>> readStashesAsync(
        Snapshot snapshot, Domain::CancellationToken token)
        = 0;
    // Whether HEAD contains the commit.
    virtual QCoro::Task<std::optional<bool>> readContainsAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token)
        = 0;
    // How many commits HEAD is ahead of the ref or commit.
    virtual QCoro::Task<std::optional<int>> readDistanceAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<QList<Domain::GitPath>>> readNotInIndexAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token)
        = 0;
    // The ignored working files a hard reset to the commit would overwrite or remove (see IBranchReader).
    virtual QCoro::Task<std::optional<QList<Domain::GitPath>>> readIgnoredInTheWayAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<Domain::RewriteRange>> readRewriteAsync(
        Snapshot snapshot, QString commit, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<QString>> readRemoteUrlAsync(
        Snapshot snapshot, QString remote, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<Domain::MergePreview>> readMergePreviewAsync(
        Snapshot snapshot, QString into, QString from, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<Domain::RebasePreview>> readRebasePreviewAsync(
        Snapshot snapshot, QString onto, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
