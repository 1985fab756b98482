/*
 * Pushes one tag to a remote or deletes it there, and reports what the remote holds afterwards
 * rather than trusting git's exit code alone. run turns exceptions into results around send, which
 * checks the name, prepares the remote, and compares the local and remote ids before deciding
 * whether a transfer is needed at all. The tip read before the transfer becomes the baseline that
 * verify judges the later tip against, so that read has to come first. The object keeps no state
 * between calls beyond its collaborators.
 */
#include "Infrastructure/Git/Sync/RemoteTagOperation.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Naming/TagNames.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/RemoteText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/RemoteReadException.h"
#include "Infrastructure/Git/Sync/RemoteWriteCheck.h"
#include "Infrastructure/Git/Sync/RemoteWriteOutcome.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"
#include "Infrastructure/Git/Sync/TransferEnd.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RemoteTagAction;
using Domain::RemoteTipCheck;
namespace TagText = Domain::RemoteTagText;

RemoteTagOperation::RemoteTagOperation(std::shared_ptr<const GitTransport> transport,
    std::shared_ptr<const RemoteWriteCheck> check, PresetGitRunner remoteWriteRunner)
    : transport_(std::move(transport))
    , check_(std::move(check))
    , remoteWriteRunner_(std::move(remoteWriteRunner))
{
}

// The handlers go from specific to general, because the first match wins: a failed remote read
// keeps git's output for the explanation, and the std::exception handler at the end would
// otherwise swallow the others. Account exceptions pass through to the caller, as does anything
// GitFailures does not list as expected.
GitWriteResult RemoteTagOperation::run(
    const Domain::RemoteTagRequest& tag, const Domain::GitWriteRequest& request, const CancellationToken& token) const
{
    const QString name = tag.name.trimmed();
    try {
        return send(tag, request, name, token);
    } catch (const RemoteReadException& unreadable) {
        return GitWriteResult::rejected(TagText::remoteUnreadable(TransportFailureText::explain(unreadable.result())),
            GitOutputText::details(unreadable.result()));
    } catch (const Domain::OperationCanceledException&) {
        return remoteWriteResult(GitWriteOutcome::Cancelled, TagText::canceled(name, tag.remote));
    } catch (const Domain::AccountException&) {
        throw;
    } catch (const std::exception& failure) {
        if (!GitFailures::isExpected(failure))
            throw;
        return GitWriteResult::rejected(TagText::failed());
    }
}

GitWriteResult RemoteTagOperation::send(const Domain::RemoteTagRequest& tag, const Domain::GitWriteRequest& request,
    const QString& name, const CancellationToken& token) const
{
    if (!Domain::TagNames::isValid(tag.name))
        return GitWriteResult::rejected(TagText::invalidName());
    const Domain::RepositorySnapshot& expected = expectedSnapshotOf(request);
    reportStep(request.common(), checkingTheRepository());
    const bool push = tag.action == RemoteTagAction::Push;
    RemoteWriteCheck::Preparation prepared
        = check_->prepare(expected, tag.remote, push ? u"pushing"_s : u"deleting"_s, TagText::remoteMissing(), token);
    if (prepared.refusal)
        return *prepared.refusal;
    // The configuration is only dereferenced once a refusal has been ruled out. This reference
    // points into prepared, and the lambdas below capture it, so prepared must outlive the whole
    // transfer.
    const RemoteConfiguration& configuration = *prepared.configuration;
    const QString& root = expected.root;
    const QString tagRef = u"refs/tags/"_s + name;

    // Stays empty for a deletion, which therefore works for a tag that does not exist locally.
    std::optional<QString> local;
    if (push) {
        local = localTag(root, tagRef, token);
        if (!local)
            return GitWriteResult::rejected(TagText::missing(name));
    }

    // Settles the cases that need no transfer. With the local tag at A, a push finds A on the
    // remote and succeeds at once, finds B and is rejected, or finds nothing and goes on. A
    // deletion goes on only when the remote has the tag. Since local is set for every push, two
    // empty values can never compare equal here.
    const std::optional<QString> before = transport_->remoteTip(root, configuration, tagRef, token);
    if (push && before == local)
        return remoteWriteResult(GitWriteOutcome::Succeeded, TagText::alreadyThere(name, tag.remote));
    if (push && before)
        return GitWriteResult::rejected(TagText::different(name, tag.remote));
    if (!push && !before)
        return remoteWriteResult(GitWriteOutcome::Succeeded, TagText::alreadyGone(name, tag.remote));

    reportStep(request.common(), push ? TagText::pushing(name, tag.remote) : TagText::deleting(name, tag.remote));
    // Exactly one side is set from here on: a push has no before and expects the local id, while a
    // deletion has the id found as before and expects nothing.
    const RemoteTipCheck tipCheck { .before = before, .expected = local };
    // Without --no-follow-tags, a push.followTags setting could send further annotated tags along
    // with this one.
    QStringList options { u"--porcelain"_s, u"--progress"_s, u"--no-follow-tags"_s };
    if (!push) {
        // The earlier return for an absent tag makes this dereference valid. The id becomes part
        // of an option, hence the check first. The lease makes the remote delete the tag only
        // while it is still at that id, so a tag moved since the read is left alone.
        Domain::GitObjectId::validate(*before);
        options << u"--force-with-lease="_s + tagRef + u':' + *before << u"--delete"_s;
    }
    // Lives in this frame because transportRun holds only a raw pointer to it; it must not be
    // destroyed before the operation returns.
    std::optional<WriteProgressLines> progressLines;
    if (request.common().progress)
        progressLines.emplace(request.common().progress.get());
    // For a tag v1 the operand is "refs/tags/v1:refs/tags/v1" on a push and "refs/tags/v1" on a
    // deletion. The full ref keeps a branch of the same name from being meant. A push carries no
    // force option, so git refuses to replace a tag that appeared on the remote in the meantime.
    const TransportRun transportRun {
        .options = options,
        .operands = { push ? tagRef + u':' + tagRef : tagRef },
        .progress = progressLines ? &*progressLines : nullptr,
        .forPush = true,
    };
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return transport_->transport(root, configuration, u"push"_s, transportRun, stepToken);
            },
        .verify =
            [&](const std::optional<GitResult>& gitResult, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                // Both tokens are needed: token tells whether the caller cancelled the transfer,
                // while verificationToken governs the read that follows, so a cancelled transfer
                // can still be checked.
                return verify(
                    tag, request, name, configuration, tipCheck, gitResult, failure, token, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>& gitResult, const std::exception_ptr& verifyFailure) {
                return unverifiedRemoteWrite(gitResult, verifyFailure, [&](const std::optional<QString>& reason) {
                    return TagText::notVerified(name, tag.remote, reason);
                });
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
    });
}

// Gives the id the ref itself holds, which for an annotated tag is the tag object and not the
// commit it points to. Every exit code is accepted, so a missing tag comes back as nothing instead
// of as an exception.
std::optional<QString> RemoteTagOperation::localTag(
    const QString& root, const QString& tagRef, const CancellationToken& token) const
{
    const GitResult result = remoteWriteRunner_.run(
        root, { u"rev-parse"_s, u"--verify"_s, u"--quiet"_s, tagRef }, token, { .allowedExit = AllowedExit::any });
    if (result.exitCode != 0)
        return std::nullopt;
    return QString::fromUtf8(result.standardOutput).trimmed();
}

GitWriteResult RemoteTagOperation::verify(const Domain::RemoteTagRequest& tag, const Domain::GitWriteRequest& request,
    const QString& name, const RemoteConfiguration& configuration, const RemoteTipCheck& tipCheck,
    const std::optional<GitResult>& gitResult, const std::exception_ptr& failure, const CancellationToken& token,
    const CancellationToken& verificationToken) const
{
    // An account refusal is answered before the remote is read again.
    if (std::optional<GitWriteResult> refusal = accountRefusal(failure, TagText::notSent))
        return *refusal;
    reportStep(request.common(), verifyingTheRemote());

    const QString tagRef = u"refs/tags/"_s + name;
    const TransferEnd end = TransferEnd::of(gitResult, failure, token);
    // The read is handed over as a callable, leaving it to tipAfter whether the remote is
    // contacted.
    const std::optional<QString> after = end.tipAfter(
        tipCheck,
        [&] {
            return transport_->remoteTip(request.common().expected->root, configuration, tagRef, verificationToken);
        },
        verificationToken);
    switch (end.judge(tipCheck, after)) {
    case RemoteTipCheck::arrived:
        return remoteWriteResult(GitWriteOutcome::Succeeded,
            tag.action == RemoteTagAction::Push ? TagText::pushed(name, tag.remote)
                                                : TagText::deleted(name, tag.remote));
    case RemoteTipCheck::interrupted:
        return remoteWriteResult(
            GitWriteOutcome::Cancelled, TagText::interrupted(name, tag.remote), GitOutputText::details(gitResult));
    // Explaining the refusal dereferences gitResult, so this verdict requires that git ran and
    // left a result.
    case RemoteTipCheck::failed:
        return remoteWriteResult(GitWriteOutcome::Rejected,
            TagText::refused(name, tag.remote, TransportFailureText::explain(*gitResult)),
            GitOutputText::details(gitResult));
    case TransferEnd::unproven:
        // Git was killed, perhaps after the remote was told: it may still take the change.
        return remoteWriteResult(GitWriteOutcome::Uncertain, TagText::notVerified(name, tag.remote, std::nullopt),
            GitOutputText::details(gitResult));
    // Any other verdict is reported as uncertain, not as a failure, since the remote's state
    // matches neither outcome clearly enough to claim one.
    default:
        return remoteWriteResult(
            GitWriteOutcome::Uncertain, TagText::changedMeanwhile(name, tag.remote), GitOutputText::details(gitResult));
    }
}

} // namespace Orvo::Infrastructure
