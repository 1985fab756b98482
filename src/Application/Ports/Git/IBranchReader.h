#pragma once

#include "Domain/Branches/BranchSet.h"
#include "Domain/Merge/MergePreview.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Rebase/RewriteRange.h"
#include "Domain/Tags/TagInfo.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/RebasePreview.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Application {

// Branch-level questions about one repository folder (the working-tree root). Called by the repository
// workspace through its snapshot guard, one call per request. Each operation fails with TimeoutException
// after 30 seconds, with GitCommandException or a format error when git's answer cannot be used, or with the
// caller's cancellation. A commit is an id or revision text.
class IBranchReader {
public:
    virtual ~IBranchReader() = default;

    // What merging the branch `from` into the local branch `into` would do, without touching the repository.
    // Both are full ref names; other names fail with ArgumentException before git runs.
    virtual QCoro::Task<Domain::MergePreview> previewMergeAsync(
        QString root, QString into, QString from, Domain::CancellationToken token)
        = 0;

    // What rebasing HEAD onto the branch with that full ref name would replay, without touching the repository.
    virtual QCoro::Task<Domain::RebasePreview> previewRebaseAsync(
        QString root, QString target, Domain::CancellationToken token)
        = 0;

    // Local and remote-tracking branches, the checked-out branch, and whether the listing was cut.
    virtual QCoro::Task<Domain::BranchSet> readBranchesAsync(QString root, Domain::CancellationToken token) = 0;
    // The same with the remotes' fetch refspecs as the snapshot read them ("remote\trefspec", see
    // RepositorySnapshot::fetchRefspecs), so that the configuration is not read again; by default read again.
    virtual QCoro::Task<Domain::BranchSet> readBranchesAsync(
        QString root, QStringList fetchRefspecs, Domain::CancellationToken token)
    {
        Q_UNUSED(fetchRefspecs);
        return readBranchesAsync(std::move(root), std::move(token));
    }

    // The tags with the commits they finally name, newest version first.
    virtual QCoro::Task<QList<Domain::TagInfo>> readTagsAsync(QString root, Domain::CancellationToken token) = 0;

    // Whether HEAD contains the commit.
    virtual QCoro::Task<bool> containsAsync(QString root, QString commit, Domain::CancellationToken token) = 0;

    // How many commits HEAD is ahead of the commit; nothing when the commit is not in HEAD's history.
    virtual QCoro::Task<std::optional<int>> distanceAsync(QString root, QString commit, Domain::CancellationToken token)
        = 0;

    // The paths of the commit that the index lacks.
    virtual QCoro::Task<QList<Domain::GitPath>> readNotInIndexAsync(
        QString root, QString commit, Domain::CancellationToken token)
        = 0;
    // The ignored working files a checkout of the commit's paths that the index lacks would overwrite or remove.
    virtual QCoro::Task<QList<Domain::GitPath>> readIgnoredInTheWayAsync(
        QString root, QString commit, Domain::CancellationToken token)
        = 0;

    // The commits a rewrite from the commit up to HEAD would replay; nothing when the commit is not in HEAD's
    // history.
    virtual QCoro::Task<std::optional<Domain::RewriteRange>> readRewriteAsync(
        QString root, QString commit, Domain::CancellationToken token)
        = 0;

    // The remote's configured address, or nothing. It may hold credentials: hand it to git, never log or show
    // it unredacted.
    virtual QCoro::Task<std::optional<QString>> remoteUrlAsync(
        QString root, QString remote, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
