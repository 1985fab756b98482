#include "Infrastructure/Git/Branches/ResetWriter.h"

#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/ResetText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
using Domain::ResetMode;
namespace ResetText = Domain::ResetText;

namespace {

GitWriteResult resetOutcome(GitWriteOutcome kind, const QString& message, const QString& details)
{
    return GitWriteResult { .outcome = kind, .message = message, .details = details };
}

// Rows of files git tracks: what a reset may change in the index and the working tree (untracked and ignored
// files it leaves alone).
QList<FileStatus> trackedRows(const RepositorySnapshot& snapshot)
{
    QList<FileStatus> rows;
    std::copy_if(snapshot.files.begin(), snapshot.files.end(), std::back_inserter(rows),
        [](const FileStatus& row) { return !row.isUntracked() && row.worktree != u'!'; });
    return rows;
}

// Whether the index and the working tree are as the mode leaves them: a soft reset moves only the branch; a mixed
// one leaves nothing staged and no conflict; a hard one leaves no change to a tracked file (a submodule whose
// checkout alone moved aside, since the reset does not recurse into submodules).
bool modeHolds(ResetMode mode, const RepositorySnapshot& after)
{
    const auto anyRow = [&](auto&& changed) { return std::any_of(after.files.begin(), after.files.end(), changed); };
    switch (mode) {
    case ResetMode::Soft: return true;
    case ResetMode::Mixed: return !anyRow([](const FileStatus& row) { return row.isConflict || row.isStaged(); });
    default:
        return !anyRow([](const FileStatus& row) {
            return !row.isUntracked() && row.worktree != u'!' && (!row.isSubmodule || row.index != u'.')
                && (row.isStaged() || row.isUnstaged());
        });
    }
}

} // namespace

ResetWriter::ResetWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots)
    : runner_(std::move(runner))
    , snapshots_(std::move(snapshots))
{
}

QString ResetWriter::flag(ResetMode mode)
{
    switch (mode) {
    case ResetMode::Soft: return QStringLiteral("--soft");
    case ResetMode::Mixed: return QStringLiteral("--mixed");
    default: return QStringLiteral("--hard");
    }
}

GitWriteResult ResetWriter::reset(
    const Domain::ResetRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QStringList arguments { QStringLiteral("-c"), QStringLiteral("submodule.recurse=false"),
        QStringLiteral("reset"), flag(request.mode), request.commit };
    // Git may leave the index's lock, HEAD's or the branch's, or ORIG_HEAD's behind when stopped.
    const StoppedWriteLock lock(
        StoppedWriteLock::indexStorage(state) + StoppedWriteLock::headStorage(state, { QStringLiteral("ORIG_HEAD") }));
    return VerifiedGitOperation::run({
        .run = [&](const CancellationToken& stepToken) { return runner_.run(state.root, arguments, stepToken); },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verify(request, state, run, failure, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&) {
                return resetOutcome(GitWriteOutcome::Uncertain, ResetText::notVerified(), GitOutputText::details(run));
            },
        .timeLimit = gitLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

GitWriteResult ResetWriter::verify(const Domain::ResetRequest& request, const RepositorySnapshot& state,
    const std::optional<GitResult>& run, const std::exception_ptr& failure, const CancellationToken& token) const
{
    const RepositorySnapshot after = snapshots_->read(state.root, token);
    const QString details = GitOutputText::details(run);
    const bool endedCleanly = !failure && run && run->exitCode == 0;

    // At the requested commit: proved by git's clean exit, or, when git was stopped or ended with an error, by the
    // index and working tree the mode promises.
    if (after.branch == state.branch && after.head == request.commit
        && (endedCleanly || modeHolds(request.mode, after)))
        return resetOutcome(GitWriteOutcome::Succeeded,
            ResetText::done(
                state.branch.value_or(QString()), Domain::GitObjectId::shortId(request.commit, 7), request.mode),
            details);
    if (after.branch != state.branch || after.head != state.head)
        return resetOutcome(GitWriteOutcome::Uncertain, ResetText::notVerified(), details);
    // The branch stayed; a mixed or hard reset may still have rewritten part of the index or the working tree
    // before it was stopped.
    if (request.mode != ResetMode::Soft && trackedRows(after) != trackedRows(state))
        return resetOutcome(GitWriteOutcome::Uncertain, ResetText::notVerified(), details);
    if (failure || !run)
        return resetOutcome(GitWriteOutcome::Cancelled, ResetText::interrupted(), QString());
    return GitWriteResult::rejected(ResetText::notReset(), details);
}

} // namespace Orvo::Infrastructure
