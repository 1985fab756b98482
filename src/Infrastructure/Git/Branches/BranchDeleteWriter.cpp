/*
 * Deletes one local branch and reports what became of it from the repository's state rather than
 * from git's exit code. The commit is resolved first, since it decides between a plain and a
 * forced deletion and is named in the success message. The run and its verification are then
 * handed to VerifiedGitOperation, whose fallback answer is Uncertain. Success also needs the
 * branch's configuration section to be dealt with.
 */
#include "Infrastructure/Git/Branches/BranchDeleteWriter.h"

#include "Domain/Presentation/Text/BranchOutcomeText.h"
#include "Infrastructure/Git/Branches/BranchSection.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
namespace BranchOutcomeText = Domain::BranchOutcomeText;

namespace {

QString deletionNotVerified()
{
    return QStringLiteral("The branch deletion could not be verified. Refresh the branch list before continuing.");
}

} // namespace

BranchDeleteWriter::BranchDeleteWriter(WriteCommandRunner runner)
    : runner_(std::move(runner))
{
}

// Chooses by phrases in git's output, ignoring case. An unmerged branch is the one refusal that
// gives NeedsResolution, since a request that allows force at its commit can still delete it; the
// others are plain rejections.
GitWriteResult BranchDeleteWriter::refused(const QString& name, const QString& text)
{
    if (text.contains(u"not fully merged", Qt::CaseInsensitive))
        return GitWriteResult {
            .outcome = GitWriteOutcome::NeedsResolution,
            .message = BranchOutcomeText::notFullyMerged(name),
            .details = text,
        };
    if (text.contains(u"used by worktree", Qt::CaseInsensitive))
        return GitWriteResult::rejected(BranchOutcomeText::inOtherWorktree(name), text);
    return GitWriteResult::rejected(QStringLiteral("Git could not delete the branch. Review the details below."), text);
}

GitWriteResult BranchDeleteWriter::deleteBranch(const Domain::BranchOperation& branch,
    const Domain::RepositorySnapshot& state, const QString& name, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString ref = QStringLiteral("refs/heads/") + name;
    // Must be read before git runs: once the ref is gone its commit can no longer be looked up by
    // name.
    const std::optional<QString> tip = runner_.resolve(root, ref, token);
    if (!tip)
        return GitWriteResult::rejected(QStringLiteral("This branch no longer exists. Refresh the branch list."));

    // A forced deletion only of the commit the user saw: a branch that moved since is asked about again.
    const bool forced = branch.forceAt == tip;
    // An absent forceAt never equals the tip, which has a value here, so force needs an exact
    // match. If forceAt names commit A and the branch has moved to B, "-d" is used and git makes
    // its own merge check.
    const QStringList arguments { QStringLiteral("branch"), forced ? QStringLiteral("-D") : QStringLiteral("-d"),
        name };
    const QString common = state.commonDirectory.value_or(state.gitDirectory.value_or(QString()));
    // Covers what a deletion rewrites: the loose ref, packed-refs and the configuration file
    // holding the branch's section. In a linked worktree these live in the common directory, so
    // that one is preferred over the worktree's own git directory.
    const StoppedWriteLock lock(StoppedWriteLock::refStorage(common, { ref, QStringLiteral("packed-refs") })
        + QStringList { QDir(common).filePath(QStringLiteral("config")) });
    // The steps capture locals by reference, including tip, ref and the lock, so they are valid
    // only while this call is running.
    return VerifiedGitOperation::run({
        .run = [&](const CancellationToken& stepToken) { return runner_.run(root, arguments, stepToken); },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&,
                const CancellationToken& verificationToken) {
                // A ref that still exists means nothing was deleted. With a result, git's own
                // output explains why; without one, the run was cut off and the answer is
                // Cancelled.
                if (runner_.refExists(root, ref, verificationToken)) {
                    if (run)
                        return refused(name, GitOutputText::details(*run));
                    return GitWriteResult {
                        .outcome = GitWriteOutcome::Cancelled,
                        .message = BranchOutcomeText::deleteInterrupted(name),
                    };
                }
                // The ref is gone by now, but a section left behind would pass its settings to a
                // later branch of the same name, so a failure here is Uncertain rather than
                // Succeeded.
                if (!BranchSection::follow(runner_, root, name, std::nullopt, verificationToken))
                    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                        .message = deletionNotVerified(),
                        .details = GitOutputText::details(run) };
                // Eight digits are normally enough to find the commit again and recreate the
                // branch from it.
                return GitWriteResult {
                    .outcome = GitWriteOutcome::Succeeded,
                    .message = BranchOutcomeText::deleted(name, tip->left(8)),
                };
            },
        .fallback =
            [&](const std::optional<GitResult>& run, const std::exception_ptr&) {
                // Neither presence nor absence of the branch was established, so no outcome is
                // claimed and any output git gave goes into the details.
                return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                    .message = deletionNotVerified(),
                    .details = GitOutputText::details(run) };
            },
        .timeLimit = gitLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

} // namespace Orvo::Infrastructure
