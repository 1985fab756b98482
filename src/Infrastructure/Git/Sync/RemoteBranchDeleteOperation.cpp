/*
 * Deletes a branch on a remote and reports what the remote itself shows afterwards, not what git's
 * exit code claims. deleteRemoteBranch() turns exceptions into results around run(), which has
 * check() resolve the target, reads the remote tip, pushes the deletion under a lease on that tip
 * and hands over to verify(). The tip read before the push is the shared evidence: it goes into
 * the lease, and the tip read afterwards is judged against it. The local tracking ref is removed
 * last, once the branch is known to be gone.
 */
#include "Infrastructure/Git/Sync/RemoteBranchDeleteOperation.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/RemoteText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/RemoteReadException.h"
#include "Infrastructure/Git/Sync/RemoteTracking.h"
#include "Infrastructure/Git/Sync/RemoteWriteCheck.h"
#include "Infrastructure/Git/Sync/RemoteWriteOutcome.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"
#include "Infrastructure/Git/Sync/TransferEnd.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RemoteTipCheck;
namespace DeleteText = Domain::RemoteBranchDeleteText;

namespace {

// Used for its length, to show a short branch name: refs/heads/topic without its first 11
// characters is topic.
const QString headsPrefix = u"refs/heads/"_s;

} // namespace

RemoteBranchDeleteOperation::RemoteBranchDeleteOperation(std::shared_ptr<const GitTransport> transport,
    std::shared_ptr<const RemoteWriteCheck> check, PresetGitRunner remoteWriteRunner, GitRefNameValidator validator)
    : transport_(std::move(transport))
    , check_(std::move(check))
    , remoteWriteRunner_(std::move(remoteWriteRunner))
    , validator_(std::move(validator))
{
}

// The handlers are tried from top to bottom, so the specific ones must stay above std::exception.
// The shown name is built before the try block because the cancellation handler needs it too.
GitWriteResult RemoteBranchDeleteOperation::deleteRemoteBranch(const Domain::RemoteBranchDeleteRequest& deletion,
    const Domain::GitWriteRequest& request, const CancellationToken& token) const
{
    const QString shown = deletion.remote + u'/' + deletion.name.trimmed();
    try {
        return run(deletion, request, shown, token);
    } catch (const RemoteReadException& unreadable) {
        return GitWriteResult::rejected(
            DeleteText::remoteUnreadable(TransportFailureText::explain(unreadable.result())),
            GitOutputText::details(unreadable.result()));
    } catch (const Domain::OperationCanceledException&) {
        return remoteWriteResult(GitWriteOutcome::Cancelled, DeleteText::canceled(shown));
    } catch (const Domain::AccountException&) {
        // Rethrown as it is, so that the general handler below cannot turn it into a plain
        // rejection.
        throw;
    } catch (const std::exception& failure) {
        // Failures that GitFailures does not expect go on to the caller instead of being reported
        // as an ordinary refusal.
        if (!GitFailures::isExpected(failure))
            throw;
        return GitWriteResult::rejected(DeleteText::failed());
    }
}

// The order matters: the checks give the remote ref, the ref gives the tip, and the tip gives the
// lease. Reading the tip after the push instead would leave nothing to compare with.
GitWriteResult RemoteBranchDeleteOperation::run(const Domain::RemoteBranchDeleteRequest& deletion,
    const Domain::GitWriteRequest& request, const QString& shown, const CancellationToken& token) const
{
    const Domain::RepositorySnapshot& expected = expectedSnapshotOf(request);
    reportStep(request.common(), checkingTheRepository());
    const Checked checked = check(deletion, expected, token);
    if (checked.refusal)
        return *checked.refusal;
    const Target& target = *checked.target;

    const std::optional<QString> before
        = transport_->remoteTip(target.root, target.configuration, target.remoteRef, token);
    // The branch is already gone from the remote, so no push is needed. Dropping the stale
    // tracking ref completes the request, which is why this counts as success.
    if (!before) {
        RemoteTracking::recordDeletion(
            remoteWriteRunner_, target.root, target.configuration, target.trackingRef, token);
        return remoteWriteResult(GitWriteOutcome::Succeeded, DeleteText::staleRemoved(shown, deletion.remote));
    }
    // The tip becomes part of a git argument and of the success message, so it has to be an object
    // id before either is built.
    Domain::GitObjectId::validate(*before);
    // No expected tip means that the ref should be absent after the push.
    const RemoteTipCheck tipCheck { .before = before, .expected = std::nullopt };
    reportStep(request.common(), DeleteText::deleting(target.remoteRef.sliced(headsPrefix.size()), deletion.remote));

    // Declared outside the condition because transportRun keeps a plain pointer to it, which must
    // stay good until the push has ended.
    std::optional<WriteProgressLines> progressLines;
    if (request.common().progress)
        progressLines.emplace(request.common().progress.get());
    // Lock files a stopped push leaves beside the tracking ref are taken away again.
    const StoppedWriteLock stoppedWriteLock(StoppedWriteLock::refStorage(
        expected.commonDirectory.value_or(QString()), { target.trackingRef, u"packed-refs"_s }));
    // For refs/heads/topic at tip T the lease reads --force-with-lease=refs/heads/topic:T, and the
    // remote ref is deleted only while it still points to T. --no-follow-tags overrides a
    // push.followTags setting, so the deletion sends no tags along.
    const TransportRun transportRun {
        .options = { u"--porcelain"_s, u"--progress"_s, u"--no-follow-tags"_s,
            u"--force-with-lease="_s + target.remoteRef + u':' + *before, u"--delete"_s },
        .operands = { target.remoteRef },
        .progress = progressLines ? &*progressLines : nullptr,
        .forPush = true,
        .stoppedWriteLock = &stoppedWriteLock,
    };
    // The steps borrow the locals above by reference. verify() is given both tokens: the caller's
    // tells whether the user cancelled, and the verification token governs the reads made after
    // the push, which must still work after a cancellation.
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return transport_->transport(target.root, target.configuration, u"push"_s, transportRun, stepToken);
            },
        .verify =
            [&](const std::optional<GitResult>& gitResult, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verify(request, target, tipCheck, gitResult, failure, token, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>& gitResult, const std::exception_ptr& verifyFailure) {
                return unverifiedRemoteWrite(gitResult, verifyFailure,
                    [&](const std::optional<QString>& reason) { return DeleteText::notVerified(shown, reason); });
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &stoppedWriteLock,
    });
}

RemoteBranchDeleteOperation::Checked RemoteBranchDeleteOperation::check(
    const Domain::RemoteBranchDeleteRequest& deletion, const Domain::RepositorySnapshot& expected,
    const CancellationToken& token) const
{
    const QString name = deletion.name.trimmed();
    if (!validator_.isValidBranchName(expected.root, name, token))
        return { .refusal = GitWriteResult::rejected(DeleteText::invalidName()) };
    RemoteWriteCheck::Preparation prepared
        = check_->prepare(expected, deletion.remote, u"deleting"_s, DeleteText::remoteMissing(), token);
    // Past this point prepared.configuration is dereferenced, so prepare() must have filled it
    // whenever it gives no refusal.
    if (prepared.refusal)
        return { .refusal = std::move(prepared.refusal) };

    const QString shown = deletion.remote + u'/' + name;
    const QString trackingRef = u"refs/remotes/"_s + shown;
    // The mappings decide which remote branch a tracking ref stands for, never the name alone.
    std::optional<QString> remoteRef;
    // The first mapping, in configuration order, that yields a source for the tracking ref wins.
    for (const Domain::RemoteRefspecMapping& mapping : prepared.configuration->mappings) {
        remoteRef = mapping.sourceFor(trackingRef);
        if (remoteRef)
            break;
    }
    if (!remoteRef)
        return { .refusal = GitWriteResult::rejected(DeleteText::unmapped(shown, deletion.remote)) };
    // remoteRef is a string of its own, so moving away the configuration whose mappings produced
    // it does not disturb it.
    return { .target = Target {
                 .root = expected.root,
                 .shown = shown,
                 .trackingRef = trackingRef,
                 .remoteRef = *remoteRef,
                 .configuration = std::move(*prepared.configuration),
             } };
}

GitWriteResult RemoteBranchDeleteOperation::verify(const Domain::GitWriteRequest& request, const Target& target,
    const RemoteTipCheck& tipCheck, const std::optional<GitResult>& gitResult, const std::exception_ptr& failure,
    const CancellationToken& token, const CancellationToken& verificationToken) const
{
    // Asked before the remote is read again: an account refusal ends the verification without
    // another contact.
    if (std::optional<GitWriteResult> refusal = accountRefusal(failure, DeleteText::notStarted))
        return *refusal;
    reportStep(request.common(), verifyingTheRemote());

    const TransferEnd end = TransferEnd::of(gitResult, failure, token);
    // The read is handed over as a function, so tipAfter() decides whether and when the remote is
    // contacted.
    const std::optional<QString> after = end.tipAfter(
        tipCheck,
        [&] { return transport_->remoteTip(target.root, target.configuration, target.remoteRef, verificationToken); },
        verificationToken);
    switch (end.judge(tipCheck, after)) {
    case RemoteTipCheck::arrived:
        // The caller's token may be cancelled by now although the deletion went through, so the
        // tracking ref is removed under the verification token. The message shows the first 8
        // characters of the old tip.
        RemoteTracking::recordDeletion(
            remoteWriteRunner_, target.root, target.configuration, target.trackingRef, verificationToken);
        return remoteWriteResult(GitWriteOutcome::Succeeded,
            DeleteText::deleted(target.shown, target.configuration.remote.name, tipCheck.before->left(8)));
    // The tracking ref stays, because this outcome does not prove the branch gone.
    case RemoteTipCheck::interrupted:
        return remoteWriteResult(
            GitWriteOutcome::Cancelled, DeleteText::interrupted(target.shown), GitOutputText::details(gitResult));
    // The explanation is read from git's result, so this case needs one to be present.
    case RemoteTipCheck::failed:
        return remoteWriteResult(GitWriteOutcome::Rejected,
            DeleteText::refused(target.shown, TransportFailureText::explain(*gitResult)),
            GitOutputText::details(gitResult));
    case TransferEnd::unproven:
        // Git was killed, perhaps after the remote was told: it may still delete the branch.
        return remoteWriteResult(GitWriteOutcome::Uncertain, DeleteText::notVerified(target.shown, std::nullopt),
            GitOutputText::details(gitResult));
    // Covers the judgements not named above; the result stays uncertain, and the tracking ref is
    // kept.
    default:
        return remoteWriteResult(
            GitWriteOutcome::Uncertain, DeleteText::changedMeanwhile(target.shown), GitOutputText::details(gitResult));
    }
}

} // namespace Orvo::Infrastructure
