/*
 * Carries a local branch to a remote in a fixed order: check the address, names and repository
 * state, create or add the remote, record the upstream, read the remote's configuration, and push
 * if asked. Each step before the push answers an empty optional to go on, or a finished result
 * that ends the publish. One PublishRun passes through the steps and collects what has been done,
 * which later messages and the final result draw on. No step undoes an earlier one, so a refusal
 * can leave a new remote or upstream in place. The push is judged by the remote's tip, read before
 * and after it.
 */
#include "Infrastructure/Git/Sync/PublishOperation.h"
#include "Infrastructure/Git/Sync/PublishRun.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/PublishOutcomeText.h"
#include "Domain/Presentation/Text/SyncOutcomeText.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Domain/Sync/RemoteUrls.h"
#include "Infrastructure/Accounts/Credentials/CredentialRedactor.h"
#include "Infrastructure/Accounts/IHostedRepositoryCreator.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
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

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::PublishKind;
using Domain::RemoteTipCheck;
namespace PublishText = Domain::PublishOutcomeText;

namespace {

const QString verifyingDestination = u"Verifying the push destination…"_s;
const QString invalidRemoteName = u"Enter a valid remote name such as origin: no spaces and not starting with '-'."_s;
const QString invalidRemoteBranch
    = u"Enter a valid name for the branch on the remote: no spaces, no '..' and not starting with '-'."_s;
const QString branchChanged = u"The current branch changed. Refresh and open Publish again."_s;
const QString unbornBranch = u"Create a commit before pushing. You can still add the remote without pushing."_s;
const QString remoteGone = u"This remote no longer exists. Refresh and choose another remote."_s;
const QString signInToCreate = u"Sign in to a GitHub or GitLab account in Settings to create the repository from "
                               u"Orvo, or use an existing remote URL."_s;
const QString remoteNotAdded = u"Git could not add the remote. Check the address and the repository configuration."_s;
const QString upstreamNotRecorded = u"The upstream could not be recorded. Check the repository configuration lock, "
                                    u"then choose the upstream branch in the sidebar."_s;
const QString configurationUnreadable = u"The remote configuration could not be read. Review it in your Git tools."_s;
// Compared with the text of a caught AccountException in configure(), not shown from here. If the
// wording changes on one side only, a mismatch stops being tolerated and ends the publish.
const QString accountsMismatch
    = u"Choose an account matching both destinations, or use your existing Git credentials."_s;
// Starts with a space because it is appended directly to the sentence from run.changed().
const QString usePush = u" Use Push to send your commits."_s;
const QString interruptedPush
    = u"The push was interrupted before the destination received the branch. Use Push to retry."_s;
const QString couldNotFinish = u"Publishing could not finish. Check the repository, the address, your network and Git "
                               u"credentials, then refresh."_s;

// The characters that POSIX extended regular expressions give a meaning, each behind a backslash.
QString extendedPattern(const QString& text)
{
    // The backslash is in the list too, so one in the text is matched literally. For example
    // "my.fork" becomes "my\.fork"; unescaped, the dot would also match a remote called "my-fork".
    static const QString special = u"\\.^$|?*+()[]{}"_s;
    QString pattern;
    for (const QChar c : text) {
        if (special.contains(c))
            pattern += u'\\';
        pattern += c;
    }
    return pattern;
}

} // namespace

// The creator, the account store and the prerequisites may be null, and each is tested before use:
// without a creator no hosted repository can be made, without a store the account step is skipped,
// and without prerequisites the push starts directly.
PublishOperation::PublishOperation(std::shared_ptr<const GitTransport> transport,
    std::shared_ptr<const RemoteConfigurationReader> configurations,
    std::shared_ptr<RepositorySnapshotReader> snapshots, PresetGitRunner remoteExistsRunner,
    PresetGitRunner localRunner, GitRefNameValidator validator, std::shared_ptr<IHostedRepositoryCreator> creator,
    std::shared_ptr<const RemoteAccountStore> accounts, std::shared_ptr<const PushPrerequisites> prerequisites)
    : transport_(std::move(transport))
    , configurations_(std::move(configurations))
    , snapshots_(std::move(snapshots))
    , remoteExistsRunner_(std::move(remoteExistsRunner))
    , localRunner_(std::move(localRunner))
    , validator_(std::move(validator))
    , creator_(std::move(creator))
    , accounts_(std::move(accounts))
    , prerequisites_(std::move(prerequisites))
{
}

const QString& PublishOperation::exampleAddress()
{
    static const QString address = u"https://github.com/octo-org/octo-repo.git"_s;
    return address;
}

GitWriteResult PublishOperation::publish(const Domain::PublishRequest& publishRequest,
    const Domain::GitWriteRequest& request, const CancellationToken& token) const
{
    const Domain::WriteRequestBase& common = request.common();
    // Thrown outside the try block, so a request without a snapshot reaches the caller as an
    // exception instead of a rejected result. rejectState() relies on this check when it
    // dereferences the expected snapshot.
    if (!common.expected)
        throw Domain::ArgumentException(u"The publish has no snapshot to start from."_s);
    const Domain::PublishOperation& record = publishRequest.publish;
    PublishRun run = PublishRun::of(record, common);

    try {
        run.report(checkingTheRepository());
        // A typed address reaches no git at all before it passed: git could read it as an option or run it.
        if (record.kind == PublishKind::AddRemote && !Domain::RemoteUrls::isValidAddress(run.remoteUrl))
            return GitWriteResult::rejected(u"Enter the remote address, for example "_s + exampleAddress() + u'.');
        // The names come before the snapshot because later steps build config keys, a search
        // pattern and a refspec from them.
        if (std::optional<GitWriteResult> refusal = rejectNames(run, token))
            return *refusal;
        // This snapshot serves both the state check and the push, so the commit that is sent is
        // the head that was checked, even if the branch moves while the remote is being set up.
        const Domain::RepositorySnapshot fresh = snapshots_->read(run.root, token);
        if (std::optional<GitWriteResult> refusal = rejectState(run, fresh, token))
            return *refusal;
        if (std::optional<GitWriteResult> refusal = addRemote(run, token))
            return *refusal;
        // Recorded before the push, so that when the push fails the branch already has its
        // upstream and an ordinary Push can retry.
        if (std::optional<GitWriteResult> refusal = recordUpstream(run, token))
            return *refusal;
        RemoteConfiguration configuration;
        if (std::optional<GitWriteResult> refusal = configure(run, configuration, token))
            return *refusal;
        // A publish without a push counts as a success once the remote and upstream are set. A
        // branch without commits can get this far, since rejectState() asks for a head only when a
        // push was requested.
        if (!record.push)
            return remoteWriteResult(GitWriteOutcome::Succeeded, run.changed() + usePush);
        return push(run, fresh, configuration, token);
    } catch (const Domain::AccountException& refused) {
        return run.rejected(refused.message(), refused.details());
    } catch (const Domain::OperationCanceledException&) {
        // Cancelling does not remove a remote or upstream that was already written; the message
        // comes from the run, which has recorded those steps.
        return remoteWriteResult(GitWriteOutcome::Cancelled, run.canceled());
    } catch (const std::exception& failure) {
        // Only failures that GitFailures recognises become a result. Anything else is rethrown
        // unchanged, so that a programming error is not presented as a network or credential
        // problem.
        if (!GitFailures::isExpected(failure))
            throw;
        return run.rejected(couldNotFinish);
    }
}

std::optional<GitWriteResult> PublishOperation::rejectNames(const PublishRun& run, const CancellationToken& token) const
{
    if (!validator_.isValidRemoteName(run.root, run.remoteName, token))
        return GitWriteResult::rejected(invalidRemoteName);
    if (!validator_.isValidBranchName(run.root, run.remoteBranch, token))
        return GitWriteResult::rejected(invalidRemoteBranch);
    return std::nullopt;
}

std::optional<GitWriteResult> PublishOperation::rejectState(
    const PublishRun& run, const Domain::RepositorySnapshot& fresh, const CancellationToken& token) const
{
    if (!Domain::SnapshotComparison::readyForSync(*run.common.expected, fresh))
        return GitWriteResult::rejected(Domain::SyncOutcomeText::stateUnsupported(u"publishing"_s));
    // The first test is needed because two empty optionals compare equal: without it, a request
    // without a branch would match a repository that is on no branch either.
    if (!run.publish.branch || run.publish.branch != fresh.branch)
        return GitWriteResult::rejected(branchChanged);
    if (run.publish.push && !fresh.head)
        return GitWriteResult::rejected(unbornBranch);
    const bool exists = remoteExists(run, fresh, token);
    // The two kinds of request need opposite answers: an existing remote must still be there,
    // while a new one needs a name that no configuration key uses yet.
    if (run.publish.kind == PublishKind::ExistingRemote && !exists)
        return GitWriteResult::rejected(remoteGone);
    if (run.publish.kind != PublishKind::ExistingRemote && exists)
        return GitWriteResult::rejected(PublishText::remoteTaken(run.remoteName, run.branch()));
    return std::nullopt;
}

// A remote exists as soon as the local configuration holds any key of it, even one that makes no remote the
// snapshot lists (such as only a push address): adding a remote of that name would mix with it.
bool PublishOperation::remoteExists(
    const PublishRun& run, const Domain::RepositorySnapshot& fresh, const CancellationToken& token) const
{
    if (fresh.remote(run.remoteName))
        return true;
    // The anchored start and the closing dot limit the match to this one remote: for "origin" the
    // pattern is "^remote\.origin\.", which finds "remote.origin.pushurl" but not
    // "remote.origin2.url".
    const GitResult result = remoteExistsRunner_.run(run.root,
        { u"config"_s, u"--local"_s, u"--name-only"_s, u"--get-regexp"_s,
            u"^remote\\."_s + extendedPattern(run.remoteName) + u"\\."_s },
        token, { .allowedExit = AllowedExit::any });
    if (result.exitCode == 0)
        return true;
    // git config exits with 1 when no key matches, which is the answer "the name is free". Other
    // codes mean that the configuration could not be searched, so they throw instead of passing as
    // a free name.
    if (result.exitCode == 1)
        return false;
    throw GitCommandException::fromOutput(result.exitCode, u"config"_s, result.standardError);
}

std::optional<GitWriteResult> PublishOperation::addRemote(PublishRun& run, const CancellationToken& token) const
{
    switch (run.publish.kind) {
    case PublishKind::ExistingRemote:
        // Retrying after the hosted repository went missing: create it again, but keep the remote as it is.
        if (run.publish.repositoryName)
            return createRepository(run, token);
        return std::nullopt;
    case PublishKind::CreateRepository:
        // The repository has to be created first, because its clone address is what the new remote
        // will point to.
        if (std::optional<GitWriteResult> refusal = createRepository(run, token))
            return refusal;
        return addGitRemote(run, token);
    case PublishKind::AddRemote:
        // The address was checked before any git ran.
        return addGitRemote(run, token);
    }
    // The switch has no default, so this line is reached only by a value outside the enumeration.
    throw Domain::ArgumentException(u"Unknown publish kind."_s);
}

std::optional<GitWriteResult> PublishOperation::createRepository(PublishRun& run, const CancellationToken& token) const
{
    if (!creator_ || !run.publish.accountId || !run.publish.repositoryName)
        return GitWriteResult::rejected(signInToCreate);
    run.report(PublishText::creating(run.publish.repositoryName->trimmed()));
    // Trimming applies to the progress text only; the creator receives the name as it was
    // requested.
    const Domain::RemoteRepository created = creator_->createRepository(
        *run.publish.accountId, run.publish.ownerId, *run.publish.repositoryName, run.publish.isPrivate, token);
    // From here on the hosted repository exists. Its name lets later messages mention it, and its
    // clone address replaces the one in the run for addGitRemote(). On a retry with an existing
    // remote that address is not written to the configuration.
    run.createdName = created.fullName;
    run.remoteUrl = created.cloneUrl;
    return std::nullopt;
}

std::optional<GitWriteResult> PublishOperation::addGitRemote(PublishRun& run, const CancellationToken& token) const
{
    run.report(PublishText::adding(run.remoteName));
    const QString address = run.remoteUrl.value_or(QString());
    // The "--" keeps git from reading the name or the address as an option. Every exit code is
    // accepted so that a failure can be explained here rather than thrown.
    GitResult added = localRunner_.run(run.root, { u"remote"_s, u"add"_s, u"--"_s, run.remoteName, address }, token,
        { .allowedExit = AllowedExit::any });
    if (added.exitCode == 0) {
        run.remoteWasAdded = true;
        return std::nullopt;
    }
    // git may quote the address back; the password it carries is hidden before anything else looks at the output.
    if (const std::optional<CredentialRedactor> redactor = CredentialRedactor::forAddress(address))
        added.hideInDetails = [redactor](const QString& text) { return redactor->redact(text); };
    const QString details = GitOutputText::details(added);
    // A repository that was just created remains on the host although the remote was not added, so
    // this message names it and gives its address, redacted, for adding it by hand.
    if (run.createdName)
        return GitWriteResult::rejected(
            PublishText::createdButNotAdded(*run.createdName, AddressRedactor::redact(address), run.remoteName),
            details);
    return GitWriteResult::rejected(remoteNotAdded, details);
}

std::optional<GitWriteResult> PublishOperation::recordUpstream(PublishRun& run, const CancellationToken& token) const
{
    run.report(PublishText::recording(run.upstream()));
    const QString key = u"branch."_s + run.branch();
    const PresetRunOptions anyExit { .allowedExit = AllowedExit::any };
    // The exit codes of both writes are ignored on purpose of the read-back below, which decides.
    // For branch "main" the keys are "branch.main.remote" and "branch.main.merge".
    localRunner_.run(run.root, { u"config"_s, u"--local"_s, key + u".remote"_s, run.remoteName }, token, anyExit);
    const GitResult merge
        = localRunner_.run(run.root, { u"config"_s, u"--local"_s, key + u".merge"_s, run.mergeRef() }, token, anyExit);
    // Both values must match, since git needs the pair to know an upstream. Reading them back also
    // accepts a configuration that already held the right values when a write failed.
    if (upstreamValue(run, u"remote"_s, token) == run.remoteName
        && upstreamValue(run, u"merge"_s, token) == run.mergeRef()) {
        run.upstreamRecorded = true;
        return std::nullopt;
    }
    return run.rejected(upstreamNotRecorded, GitOutputText::details(merge));
}

QString PublishOperation::upstreamValue(const PublishRun& run, const QString& key, const CancellationToken& token) const
{
    // For an absent key git exits with 1 and prints nothing, so the text does not equal the
    // expected value and the caller sees the upstream as not recorded.
    const GitResult value = localRunner_.run(run.root,
        { u"config"_s, u"--local"_s, u"--get"_s, u"branch."_s + run.branch() + u'.' + key }, token,
        { .allowedExit = AllowedExit::any });
    return GitBytes::text(value.standardOutput);
}

std::optional<GitWriteResult> PublishOperation::configure(
    const PublishRun& run, RemoteConfiguration& configuration, const CancellationToken& token) const
{
    // Read again because the snapshot from the start of the publish does not contain a remote that
    // was added since.
    const Domain::RepositorySnapshot snapshot = snapshots_->read(run.root, token);
    // All three kinds of failure mean that the configuration cannot be used, and they end in the
    // same refusal with the cause as details. Other exceptions pass on to publish().
    try {
        configuration = configurations_->read(snapshot, run.remoteName, token);
    } catch (const Domain::ArgumentException& unreadable) {
        return run.rejected(configurationUnreadable, unreadable.message());
    } catch (const Domain::FormatException& unreadable) {
        return run.rejected(configurationUnreadable, unreadable.message());
    } catch (const GitCommandException& unreadable) {
        return run.rejected(configurationUnreadable, unreadable.message());
    }
    if (!configuration.remote.limitation.isEmpty())
        return run.rejected(configuration.remote.limitation);
    if (accounts_) {
        if (const std::optional<QString> accountId = run.accountId()) {
            try {
                configuration.saveAccount(*accounts_, run.root, *accountId, token);
            } catch (const Domain::AccountException& refused) {
                // An account that fits only one of two addresses is not saved; git's own credentials serve then.
                if (refused.message() != accountsMismatch)
                    throw;
            }
        }
        // Done after the save and also when the request names no account, so that a choice stored
        // earlier applies. The transport refuses a run whose configuration carries a different
        // choice from the saved one.
        configuration = configuration.withAccount(*accounts_, run.root, token);
    }
    return std::nullopt;
}

GitWriteResult PublishOperation::push(const PublishRun& run, const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const CancellationToken& token) const
{
    const QString head = snapshot.head.value_or(QString());
    // The id is placed in a refspec below, so it is checked first. An empty head does not occur on
    // this path, because rejectState() has refused a push without one.
    Domain::GitObjectId::validate(head);

    std::optional<QString> before;
    try {
        // Must be read before anything is sent, as the later judgement compares against it. An
        // empty value is valid and means that the branch does not exist on the remote yet; a
        // failed read ends the publish before the push.
        before = transport_->remoteTip(run.root, configuration, run.mergeRef(), token);
    } catch (const RemoteReadException& unreadable) {
        return run.rejected(PublishText::notCompleted(TransportFailureText::explain(unreadable.result())),
            GitOutputText::details(unreadable.result()));
    }

    std::optional<WriteProgressLines> progressLines;
    if (run.common.progress)
        progressLines.emplace(run.common.progress.get());
    // Points into the optional above, which therefore has to live until the push and its
    // verification are over. It stays null when the caller wants no progress.
    IGitProgressSink* const progress = progressLines ? &*progressLines : nullptr;
    if (prerequisites_) {
        if (std::optional<GitWriteResult> refusal
            = prerequisites_->meet(run.root, configuration, head, progress, token)) {
            // The refusal describes only the unmet prerequisite, so the run's prefix is put in
            // front of it.
            refusal->message = run.prefix() + refusal->message;
            return *refusal;
        }
    }

    run.report(PublishText::pushing(run.branch(), run.upstream()));
    const RemoteTipCheck tipCheck { .before = before, .expected = head };
    std::optional<QString> trackingRef;
    for (const Domain::RemoteRefspecMapping& mapping : configuration.mappings) {
        trackingRef = mapping.destinationFor(run.mergeRef());
        if (trackingRef)
            break;
    }
    // git push updates the tracking ref as well, so a git process stopped midway can leave that
    // ref locked. The transport and the verified operation share this one object.
    std::optional<StoppedWriteLock> stoppedWriteLock;
    if (trackingRef)
        stoppedWriteLock.emplace(
            StoppedWriteLock::refStorage(snapshot.commonDirectory.value_or(QString()), { *trackingRef }));
    const StoppedWriteLock* const lock = stoppedWriteLock ? &*stoppedWriteLock : nullptr;
    // The source is the commit id, not the branch name, so a commit made meanwhile is not sent.
    // The destination is a full ref name, which git needs to create a branch from a bare id.
    // Without a "+" and with "--no-force", a push that is not a fast-forward is refused, and the
    // other "no" options override configuration that would send tags or submodules along.
    const TransportRun transfer {
        .options = { u"--porcelain"_s, u"--progress"_s, u"--no-follow-tags"_s, u"--recurse-submodules=no"_s,
            u"--no-force"_s, u"--no-force-if-includes"_s },
        .operands = { head + u':' + run.mergeRef() },
        .progress = progress,
        .forPush = true,
        .stoppedWriteLock = lock,
    };
    // The callbacks capture this function's locals by reference, so they may run only while this
    // call is in progress.
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return transport_->transport(run.root, configuration, u"push"_s, transfer, stepToken);
            },
        .verify =
            [&](const std::optional<GitResult>& gitResult, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                // Two tokens are passed on: the caller's own token tells how the transfer ended,
                // while the verification token governs the questions put to the remote afterwards.
                return verify(
                    run, snapshot, configuration, tipCheck, trackingRef, gitResult, failure, token, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>& gitResult, const std::exception_ptr& failure) {
                return unverifiedRemoteWrite(gitResult, failure, [&](const std::optional<QString>& reason) {
                    return run.prefix() + PublishText::notVerified(reason);
                });
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = lock,
    });
}

GitWriteResult PublishOperation::verify(const PublishRun& run, const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const RemoteTipCheck& tipCheck, const std::optional<QString>& trackingRef,
    const std::optional<GitResult>& gitResult, const std::exception_ptr& failure, const CancellationToken& token,
    const CancellationToken& verificationToken) const
{
    // The failure arrives as an exception pointer, and rethrowing it is the way to learn its type.
    // Only an account failure is decided at once, without contacting the remote.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const Domain::AccountException& account) {
            // Preparing the account or the askpass program failed: git never started.
            return run.rejected(PublishText::notStarted(account.message()), account.details());
        } catch (...) {
            // Any other failure is judged by what the remote holds now.
        }
    }
    run.report(verifyingDestination);
    const TransferEnd end = TransferEnd::of(gitResult, failure, token);
    // The tip is read through a callback from the same push destination and for the same ref as
    // before the push, so the two values can be compared.
    const std::optional<QString> after = end.tipAfter(
        tipCheck, [&] { return transport_->remoteTip(run.root, configuration, run.mergeRef(), verificationToken); },
        verificationToken);
    const QString details = GitOutputText::details(gitResult);
    // The labels come from two types but share one switch, so their values must stay distinct.
    switch (end.judge(tipCheck, after)) {
    case RemoteTipCheck::arrived:
        // The tracking ref is brought up to date only after the remote is known to hold the
        // commit, and only when a fetch mapping names such a ref.
        if (trackingRef)
            RemoteTracking::recordArrival(localRunner_, run.root, snapshot.commonDirectory.value_or(QString()),
                configuration, *trackingRef, snapshot.head.value_or(QString()), std::nullopt, verificationToken);
        // Names the hosted repository if this publish created one, and the upstream otherwise.
        return remoteWriteResult(GitWriteOutcome::Succeeded,
            PublishText::published(run.branch(), run.createdName.value_or(run.upstream()), run.upstream()));
    case RemoteTipCheck::interrupted:
        return remoteWriteResult(GitWriteOutcome::Cancelled, run.prefix() + interruptedPush, details);
    // The explanation is taken from git's own output, so this verdict requires a git result to be
    // present.
    case RemoteTipCheck::failed:
        return run.rejected(PublishText::notCompleted(TransportFailureText::explain(*gitResult)), details);
    case TransferEnd::unproven:
        // Git was killed, perhaps after the pack was sent: the remote may still take it.
        return remoteWriteResult(
            GitWriteOutcome::Uncertain, run.prefix() + PublishText::notVerified(std::nullopt), details);
    // The remaining verdicts are reported as uncertain rather than failed, with a message that
    // names the branch on the remote.
    default:
        return remoteWriteResult(
            GitWriteOutcome::Uncertain, run.prefix() + PublishText::differentTarget(run.remoteBranch), details);
    }
}

} // namespace Orvo::Infrastructure
