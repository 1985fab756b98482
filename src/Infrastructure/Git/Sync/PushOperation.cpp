/*
 * Carries a push through three stages: checks that can refuse before git push is run, the run
 * itself, and a judgement made from the remote tip. push() pairs the tip read before sending with
 * the snapshot's head, and verify() measures the later tip against that pair. VerifiedGitOperation
 * ties the run, the verification and the fallback together. The checks written here answer
 * Rejected, while an end that cannot be proved after git was started is Uncertain. Both ways to
 * success, a commit that was already there and a verified push, go through arrived().
 */
#include "Infrastructure/Git/Sync/PushOperation.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/SyncOutcomeText.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"
#include "Infrastructure/Git/State/GitIdentityReader.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/State/WriteStateReader.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/PushPrerequisites.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Infrastructure/Git/Sync/RemoteReadException.h"
#include "Infrastructure/Git/Sync/RemoteTracking.h"
#include "Infrastructure/Git/Sync/RemoteWriteOutcome.h"
#include "Infrastructure/Git/Sync/TransferEnd.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <future>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RemoteTipCheck;
using Domain::SyncAction;

namespace {

const QString checking = u"Checking the push destination…"_s;
const QString replacing = u"Replacing the remote branch…"_s;
const QString pushing = u"Pushing the displayed branch target…"_s;
const QString verifying = u"Verifying the push destination…"_s;
const QString alreadyThere = u"The push destination already has this commit."_s;
// Used only ahead of the transport run, which is what makes its last sentence true.
const QString leaseMoved
    = u"The remote branch moved since your last fetch. Fetch and review it before replacing it. Nothing was sent."_s;
const QString targetChanged
    = u"The branch, index or push destination changed. Review the refreshed target before sending."_s;
const QString unverifiable = u"Push stopped or completed, but its destination could not be verified. Check the remote "
                             u"in your Git tools before retrying."_s;
const QString configurationChanged = u"Push finished or stopped, but its configuration changed. Review the original "
                                     u"destination before retrying."_s;
const QString replaced = u"The remote branch was replaced and the destination commit was verified."_s;
const QString interrupted = u"Push reached the destination and was verified after interruption."_s;
const QString completed = u"Push completed and the destination commit was verified."_s;
const QString stoppedUnchanged
    = u"Push stopped; verification found the destination unchanged. Check connectivity before retrying."_s;
const QString movedDuringPush = u"The destination changed during push. Fetch and review it before sending again."_s;

// push() asks this before anything else, so a request without a branch raises before git is asked
// anything.
const Domain::SyncBranch& branchOf(const Domain::SyncRequest& request)
{
    if (!request.sync.branch)
        throw Domain::ArgumentException(u"The push has no destination branch."_s);
    return *request.sync.branch;
}

} // namespace

// The write state readers are built from the member remoteWriteRunner_, because the parameter has
// been moved from by then. This needs remoteWriteRunner_ to stay declared ahead of writeStates_ in
// the class, since members are initialized in declaration order.
PushOperation::PushOperation(std::shared_ptr<const GitTransport> transport,
    std::shared_ptr<const RemoteConfigurationReader> configurations, PresetGitRunner remoteWriteRunner,
    std::shared_ptr<const PushPrerequisites> prerequisites)
    : transport_(std::move(transport))
    , configurations_(std::move(configurations))
    , remoteWriteRunner_(std::move(remoteWriteRunner))
    , writeStates_(
          WriteStateReader(HeadReader(remoteWriteRunner_), GitIdentityReader(remoteWriteRunner_), remoteWriteRunner_))
    , prerequisites_(std::move(prerequisites))
{
}

GitWriteResult PushOperation::push(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const CancellationToken& token) const
{
    const Domain::SyncBranch& branch = branchOf(request);
    const bool force = request.action == SyncAction::ForcePush;
    reportStep(request, checking);
    // A snapshot without a commit gives an empty head. It gets no prerequisite questions below and
    // is validated before it can enter the refspec.
    const QString head = snapshot.head.value_or(QString());

    // The settings check and the prerequisites' local questions do not need the remote tip: git is asked for them
    // while the tip is read, and each answer is taken where it decides, after the tip and the write state.
    std::future<bool> unchangedRead
        = std::async(std::launch::async, [&] { return configurations_->isUnchanged(snapshot, configuration, token); });
    PushPrerequisites::Checks prerequisiteChecks;
    if (prerequisites_ && Domain::GitObjectId::isValid(head))
        prerequisiteChecks = prerequisites_->ask(snapshot.root, configuration, head, token);

    std::optional<QString> before;
    // Only a failed remote read becomes a refusal here; other exceptions, such as a cancellation,
    // pass through. Leaving early still waits for the settings read, because a future from
    // std::async joins in its destructor, and that keeps the references its lambda captured valid.
    try {
        before = transport_->remoteTip(snapshot.root, configuration, branch.sourceRef, token);
    } catch (const RemoteReadException& unreadable) {
        return GitWriteResult::rejected(
            Domain::SyncOutcomeText::destinationUnreadable(TransportFailureText::explain(unreadable.result())),
            GitOutputText::details(unreadable.result()));
    }

    // Comes before the lease check on purpose: when the remote already holds head, a force push
    // succeeds even if the last fetched tip is out of date, and nothing needs sending.
    if (before && *before == head)
        return arrived(request, snapshot, configuration, alreadyThere, token);
    // A force push needs a remote branch whose tip is the one last fetched. With trackingHead a1,
    // a remote at a1 goes on, while a remote at c3 or without the branch is refused.
    if (force && (!before || before != request.sync.trackingHead))
        return GitWriteResult::rejected(leaseMoved);

    // What the comparison looks at (HEAD, the branch, the index fingerprint and the operation), read afresh.
    const Domain::RepositorySnapshot fresh = writeStates_.read(Domain::GitWriteRequest(request), token);
    if (!Domain::SnapshotComparison::sameStateForSync(snapshot, fresh))
        return GitWriteResult::rejected(targetChanged);
    // Waits for the read started at the top, and raises here whatever that read raised.
    if (!unchangedRead.get())
        return GitWriteResult::rejected(targetChanged);

    // In a git refspec an empty left side deletes the remote branch, so head must be a full object
    // id before it is put in front of the colon.
    Domain::GitObjectId::validate(head);
    const RemoteTipCheck tipCheck { .before = before, .expected = head };
    // The lease names the expected tip, as in --force-with-lease=refs/heads/main:a1, so the remote
    // branch is replaced only if it is still at a1 when the update is made. Without the value git
    // would compare with the remote-tracking ref, which a background fetch can move. A plain push
    // leaves it to git to refuse an update that is not a fast-forward.
    QString lease = u"--no-force"_s;
    if (force) {
        Domain::GitObjectId::validate(*before);
        lease = u"--force-with-lease="_s + branch.sourceRef + u':' + *before;
    }

    // The progress pointer below leads into this optional, so it has to live until the whole
    // operation has returned. Without a sink in the request the pointer is null.
    std::optional<WriteProgressLines> progressLines;
    if (request.common.progress)
        progressLines.emplace(request.common.progress.get());
    IGitProgressSink* const progress = progressLines ? &*progressLines : nullptr;

    // Takes up the answers asked for at the start. A result from meet() ends the push before git
    // push is run.
    if (prerequisites_) {
        if (std::optional<GitWriteResult> refusal
            = prerequisites_->meet(prerequisiteChecks, snapshot.root, configuration, head, progress, token))
            return *refusal;
    }

    reportStep(request, force ? replacing : pushing);
    // The transport run and the verified operation get the same lock object by address, so it must
    // outlive both. Without a tracking ref its list of refs is empty.
    const StoppedWriteLock stoppedWriteLock(StoppedWriteLock::refStorage(snapshot.commonDirectory.value_or(QString()),
        branch.trackingRef ? QStringList { *branch.trackingRef } : QStringList {}));
    // The operand is the commit id itself, as in b2:refs/heads/main, so a commit made after the
    // snapshot is not sent along. The options about tags, submodules and force-if-includes
    // override the user's push settings, which could otherwise widen or change what this push
    // does.
    const TransportRun run {
        .options = { u"--porcelain"_s, u"--progress"_s, u"--no-follow-tags"_s, u"--recurse-submodules=no"_s, lease,
            u"--no-force-if-includes"_s },
        .operands = { head + u':' + branch.sourceRef },
        .progress = progress,
        .forPush = false,
        .stoppedWriteLock = &stoppedWriteLock,
    };
    // The lambdas capture locals of push() by reference, which holds because run() gives back the
    // finished result. Verification gets two tokens: the caller's may already be cancelled, and
    // the remote must still be read then.
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return transport_->transport(snapshot.root, configuration, u"push"_s, run, stepToken);
            },
        .verify =
            [&](const std::optional<GitResult>& gitResult, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verify(request, snapshot, configuration, tipCheck, gitResult, failure, token, verificationToken);
            },
        .fallback =
            [](const std::optional<GitResult>& gitResult, const std::exception_ptr&) {
                // Git may have sent everything before verification gave out, so this must not read
                // as a refusal that invites a plain retry.
                return remoteWriteResult(GitWriteOutcome::Uncertain, unverifiable, GitOutputText::details(gitResult));
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &stoppedWriteLock,
    });
}

// The order decides the result: an account failure means the push did not start, changed settings
// make a tip reading worthless, and only then is the tip judged. With before a1 and expected b2,
// reading b2 proves the arrival, whatever git itself reported.
GitWriteResult PushOperation::verify(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const RemoteTipCheck& tipCheck, const std::optional<GitResult>& gitResult,
    const std::exception_ptr& failure, const CancellationToken& token, const CancellationToken& verificationToken) const
{
    // Any other failure is judged by what the remote holds now.
    if (std::optional<GitWriteResult> refusal
        = accountRefusal(failure, [](const QString& reason) { return u"The push did not start: "_s + reason; }))
        return *refusal;
    reportStep(request, verifying);

    const Domain::SyncBranch& branch = branchOf(request);
    const auto readTip
        = [&] { return transport_->remoteTip(snapshot.root, configuration, branch.sourceRef, verificationToken); };
    // The remote tip is read through the remote's name: it must still lead where the push went. Git is asked for
    // the settings while the tip is read the first time, and no reading of the tip counts, or raises, before the
    // settings are known to be unchanged.
    std::future<bool> unchangedRead = std::async(
        std::launch::async, [&] { return configurations_->isUnchanged(snapshot, configuration, verificationToken); });
    std::optional<QString> firstTip;
    std::exception_ptr firstFailure;
    try {
        firstTip = readTip();
    } catch (...) {
        firstFailure = std::current_exception();
    }
    // A failed first reading is dropped here when the settings changed, since it may concern
    // another destination.
    if (!unchangedRead.get())
        return remoteWriteResult(GitWriteOutcome::Uncertain, configurationChanged);

    const TransferEnd end = TransferEnd::of(gitResult, failure, token);
    // tipAfter() may ask for the tip more than once. The first call is served from the reading
    // made beside the settings check, or raises the failure kept from it; each later call reads
    // the remote anew. Three calls thus cost two further reads. Without the flag, repeated calls
    // would keep seeing the old tip.
    bool firstTaken = false;
    const std::optional<QString> after = end.tipAfter(
        tipCheck,
        [&]() -> std::optional<QString> {
            if (firstTaken)
                return readTip();
            firstTaken = true;
            if (firstFailure)
                std::rethrow_exception(firstFailure);
            return firstTip;
        },
        verificationToken);
    switch (end.judge(tipCheck, after)) {
    case RemoteTipCheck::arrived: {
        // The force push wording wins over the interruption: a replacement that was cut short but
        // did arrive is still reported as replaced.
        const QString& message = request.action == SyncAction::ForcePush ? replaced
            : end.cutShort() || token.isCancellationRequested()          ? interrupted
                                                                         : completed;
        // Uses the verification token, because the caller's may be cancelled while the tracking
        // ref still has to follow the proved arrival.
        return arrived(request, snapshot, configuration, message, verificationToken);
    }
    case RemoteTipCheck::interrupted:
        return remoteWriteResult(GitWriteOutcome::Cancelled, stoppedUnchanged, GitOutputText::details(gitResult));
    case RemoteTipCheck::failed:
        return remoteWriteResult(
            GitWriteOutcome::Rejected, TransportFailureText::explain(*gitResult), GitOutputText::details(gitResult));
    case TransferEnd::unproven:
        // Git was killed, perhaps after the pack was sent: the remote may still take it.
        return remoteWriteResult(GitWriteOutcome::Uncertain, unverifiable, GitOutputText::details(gitResult));
    // The tip fits none of the cases above, so neither success nor refusal can be claimed.
    default: return remoteWriteResult(GitWriteOutcome::Uncertain, movedDuringPush, GitOutputText::details(gitResult));
    }
}

GitWriteResult PushOperation::arrived(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const QString& message, const CancellationToken& token) const
{
    const Domain::SyncBranch& branch = branchOf(request);
    const QString head = snapshot.head.value_or(QString());
    // Without a tracking ref there is nothing local to move, and the success is reported all the
    // same.
    if (branch.trackingRef) {
        // The old value is the tip known from the last fetch. When there is none it becomes zeros
        // as long as head, 40 for SHA-1 or 64 for SHA-256, which is git's way to write a ref that
        // does not exist yet.
        const QString old = request.sync.trackingHead.value_or(QString(head.size(), u'0'));
        RemoteTracking::recordArrival(remoteWriteRunner_, snapshot.root, snapshot.commonDirectory.value_or(QString()),
            configuration, *branch.trackingRef, head, old, token);
    }
    QString text = message;
    // With separate fetch and push addresses, the counts still follow the fetch side, so they may
    // not reflect this push; the added sentence tells the user why.
    if (configuration.effectiveFetch != configuration.effectivePush)
        text += u" Ahead and behind still compare with "_s + configuration.remote.fetchAddress.value_or(QString())
            + u" and change after a fetch from there."_s;
    return remoteWriteResult(GitWriteOutcome::Succeeded, text);
}

} // namespace Orvo::Infrastructure
