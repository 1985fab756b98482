/*
 * Decides how a rebase command ended by comparing the state captured before it with a snapshot
 * read after it. of() captures that state from a rebase in progress, and judge() then applies its
 * tests in a fixed order: unchanged, finished, not this rebase, interrupted, and last waiting for
 * the user. The first test that matches decides, so reordering them changes results. Git's output
 * serves only the signing note and the details.
 */
#include "Domain/Writes/RebaseStateCheck.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"

#include <algorithm>

namespace Orvo::Domain {

namespace {

bool hasConflict(const RepositorySnapshot& snapshot)
{
    const QList<FileStatus>& files = snapshot.files;
    return std::any_of(files.begin(), files.end(), [](const FileStatus& row) { return row.isConflict; });
}

GitWriteResult resultOf(GitWriteOutcome outcome, const QString& message, const QString& output)
{
    return GitWriteResult { .outcome = outcome, .message = message, .details = output };
}

} // namespace

RebaseStateCheck RebaseStateCheck::of(const RepositorySnapshot& snapshot)
{
    const RepositoryRebase rebase = snapshot.rebase.value_or(RepositoryRebase());
    return RebaseStateCheck {
        .branch = rebase.branch.value_or(QString()),
        .onto = rebase.onto,
        .origHead = rebase.origHead.value_or(QString()),
        .headBefore = snapshot.head,
        .stopBefore = snapshot.rebase,
    };
}

bool RebaseStateCheck::isThisRebase(const std::optional<RepositoryRebase>& rebase) const
{
    // An absent limitation and an empty one both pass. An absent branch or original head is
    // unequal to any stored string, even an empty one, so a rebase that lacks either is not
    // recognised.
    return rebase && rebase->limitation.value_or(QString()).isEmpty() && rebase->branch == branch
        && rebase->onto == onto && rebase->origHead == origHead;
}

bool RebaseStateCheck::isFinished(const RepositorySnapshot& snapshot, bool finished) const
{
    // The snapshot alone cannot tell a completed rebase from an aborted one, as both leave no
    // operation on the same branch; the caller's flag decides.
    return snapshot.operation == RepositoryOperation::None && finished && snapshot.branch == branch;
}

bool RebaseStateCheck::isUnchanged(const RepositorySnapshot& snapshot) const
{
    if (!stopBefore)
        return snapshot.operation == RepositoryOperation::None && snapshot.branch == branch
            && snapshot.head == headBefore;
    // HEAD alone is not enough: skipping a commit can stop at the next one with HEAD in place,
    // while the done lines go from 2 to 3, which counts as a change. isThisRebase() comes first
    // because it also proves the rebase is present before it is dereferenced.
    return snapshot.operation == RepositoryOperation::Rebase && isThisRebase(snapshot.rebase)
        && snapshot.head == headBefore && snapshot.rebase->linesDone == stopBefore->linesDone
        && snapshot.rebase->stopped == stopBefore->stopped;
}

bool RebaseStateCheck::isAborted(const RepositorySnapshot& snapshot) const
{
    return snapshot.operation == RepositoryOperation::None && snapshot.branch == branch && snapshot.head == origHead;
}

GitWriteResult RebaseStateCheck::judge(const RepositorySnapshot& after, bool finished, const QString& output,
    bool stopped, const QString& target, const QString& fallback) const
{
    std::optional<QString> signingNote;
    // The note needs both signing to be on and git's own error text; it replaces the sentence only
    // when the command was refused or the rebase waits for the user.
    if (after.signing != CommitSigning::None && output.contains(QLatin1String("failed to write commit object")))
        signingNote
            = CommitOutcomeText::notSigned(QStringLiteral("commit"), after.signing, CommitOutcomeText::rebaseStopped());
    const bool conflicted = hasConflict(after);

    // Tested before completion, so a command that moved nothing is not reported as a success even
    // when finished is true.
    if (isUnchanged(after)) {
        // With conflicts present, an interrupted command is not claimed to have changed nothing,
        // although HEAD and the rebase state match.
        if (stopped && conflicted)
            return resultOf(GitWriteOutcome::Uncertain, WriteOutcomeText::interrupted(), output);
        if (stopped)
            return resultOf(GitWriteOutcome::Cancelled, RebaseText::stoppedBeforeChange(), output);
        return resultOf(GitWriteOutcome::Rejected, signingNote.value_or(fallback), output);
    }
    if (isFinished(after, finished))
        return resultOf(GitWriteOutcome::Succeeded, RebaseText::rebased(branch, target), output);
    // This also guarantees that after.rebase holds a value when it is dereferenced below.
    if (!after.hasSupportedRebase() || !isThisRebase(after.rebase))
        return resultOf(GitWriteOutcome::Uncertain, RebaseText::unexpectedState(), output);
    if (stopped)
        return resultOf(GitWriteOutcome::Uncertain, WriteOutcomeText::interrupted(), output);
    return resultOf(
        GitWriteOutcome::NeedsResolution, signingNote.value_or(RebaseText::stopped(*after.rebase, conflicted)), output);
}

QString RebaseStateCheck::toString() const
{
    return RecordText(QStringLiteral("RebaseStateCheck"))
        .add("Branch", branch)
        .add("Onto", onto)
        .add("OrigHead", origHead)
        .add("HeadBefore", headBefore)
        .add("StopBefore", stopBefore)
        .add("Skips", skips)
        .text();
}

} // namespace Orvo::Domain
