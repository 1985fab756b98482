#include "Infrastructure/Git/Index/CommitWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/MessageLines.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Index/ReflogRecords.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"
#include "Infrastructure/Git/Status/IndexFileCheck.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QFile>

#include <future>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::CommitStateCheck;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace CommitOutcomeText = Domain::CommitOutcomeText;

namespace {

template <typename Failure> bool isA(const std::exception_ptr& failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const Failure&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

CommitWriter::CommitWriter(WriteCommandRunner runner, HeadReader headReader, ExpectedStateCheck check)
    : runner_(std::move(runner))
    , headReader_(std::move(headReader))
    , check_(std::move(check))
{
}

QString CommitWriter::reflogMarker(const QString& writeId)
{
    return QStringLiteral("orvo-commit-") + writeId;
}

GitWriteResult CommitWriter::commit(const Domain::CommitRequest& request, const RepositorySnapshot& state,
    IndexTransaction& transaction, const CancellationToken& token) const
{
    std::optional<QString> amendedParents;
    if (request.amend && state.head) {
        const QString parents = headReader_.readCommit(state.root, *state.head, token).parents;
        if (parents.isEmpty() && headReader_.namesParent(state.root, *state.head, token))
            return GitWriteResult::rejected(CommitOutcomeText::shallowAmend());
        amendedParents = parents;
    }

    QStringList arguments { QStringLiteral("commit") };
    if (request.amend)
        arguments << QStringLiteral("--amend");
    arguments << QStringLiteral("--file=-") << QStringLiteral("--cleanup=verbatim");
    const QByteArray message = Domain::MessageLines::forGit(request.message).toUtf8();

    const StoppedWriteLock stoppedWriteLock(StoppedWriteLock::headStorage(state, {}));
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                // The hooks git starts keep the pathspec rules of the user's own environment.
                return runner_.run(state.root, arguments, stepToken,
                    { .standardInput = message,
                        .indexFile = transaction.privateIndexPath(),
                        .reflogAction = reflogMarker(transaction.writeId()),
                        .pathspecMagic = true });
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verifyCommit(
                    state, amendedParents, message, transaction, result, failure, token, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>&, const std::exception_ptr&) {
                return transaction.keepForReview(CommitOutcomeText::notVerified(), std::nullopt, {});
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &stoppedWriteLock,
    });
}

GitWriteResult CommitWriter::verifyCommit(const RepositorySnapshot& state, const std::optional<QString>& amendedParents,
    const QByteArray& message, IndexTransaction& transaction, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const CancellationToken& userToken,
    const CancellationToken& verificationToken) const
{
    // The index git wrote goes to the disk while the commit is verified, ready to be published.
    transaction.startWriting();
    // The reflog and the private index's tree are independent reads: they run together. Leaving this scope early
    // waits for the other, which shares the verification token. HEAD is taken from the git directory's files when
    // they show it on the same branch at the commit the reflog names for this write, and asked of git otherwise.
    std::future<std::optional<QString>> treeRun
        = std::async(std::launch::async, [&] { return privateTree(transaction, state.root, verificationToken); });
    std::optional<FoundCommit> found = findCommit(state, transaction.writeId(), verificationToken);
    const std::optional<HeadPair> files = found && state.gitDirectory
        ? HeadReader::fromFiles(*state.gitDirectory, state.commonDirectory.value_or(*state.gitDirectory))
        : std::nullopt;
    const HeadPair after = files && files->head == found->id && files->branch == state.branch
        ? *files
        : headReader_.read(state.root, verificationToken);
    const std::optional<QString> tree = treeRun.get();
    const CommitStateCheck check {
        .before = state, .head = after.head, .branch = after.branch, .amendedParents = amendedParents
    };
    // A hook that commits inherits the marker, and its commit has the parents and the tree this write expects;
    // git then fails, since HEAD moved under it. Only a commit that holds the message git was given can be the
    // one git made before it failed or was stopped. A commit-msg hook may rewrite the message of a commit that
    // git then finished, so a successful git needs no such proof.
    const bool gitFinished = result && result->exitCode == 0;
    if (found && !gitFinished && headReader_.readMessage(state.root, found->id, verificationToken) != message)
        found.reset();
    if (!found && check.canUseHead(result ? std::optional<int>(result->exitCode) : std::nullopt))
        found = findCommitWithoutReflog(check, tree, verificationToken);
    if (found)
        return publishCommit(check, transaction, *found, tree, userToken, verificationToken);

    if (check.hasMoved() || gitFinished || !check_.stillExpected(state, verificationToken))
        return transaction.keepForReview(CommitOutcomeText::outcomeUncertain(), std::nullopt, {});
    if (isA<Domain::OperationCanceledException>(failure) || userToken.isCancellationRequested())
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled,
            .message = CommitOutcomeText::canceledWithoutCommit() };
    if (isA<GitOutputLimitException>(failure))
        return GitWriteResult::rejected(Domain::WriteOutcomeText::tooMuchOutput());
    if (result)
        return GitWriteResult::rejected(check.refusal(GitOutputText::raw(*result)), GitOutputText::details(*result));
    return GitWriteResult::rejected(CommitOutcomeText::rejected(), CommitOutcomeText::stoppedBeforeResult());
}

std::optional<CommitWriter::FoundCommit> CommitWriter::findCommit(
    const RepositorySnapshot& state, const QString& writeId, const CancellationToken& token) const
{
    // Each entry is four records: the commit, its parents, its tree and the reflog subject.
    const GitResult result = runner_.run(state.root,
        { QStringLiteral("reflog"), QStringLiteral("show"), QStringLiteral("-n"), QStringLiteral("16"),
            QStringLiteral("--no-show-signature"), QStringLiteral("--format=%H%x00%P%x00%T%x00%gs"),
            QStringLiteral("-z"), QStringLiteral("HEAD") },
        token);
    if (result.exitCode != 0)
        return std::nullopt;
    const std::optional<ReflogEntry> entry = ReflogRecords::findMarked(
        result.standardOutput, reflogMarker(writeId) + QLatin1Char(':'), state.head.value_or(QString()));
    if (!entry)
        return std::nullopt;
    return FoundCommit { .id = entry->id, .commit = { .parents = entry->parents, .tree = entry->tree } };
}

std::optional<QString> CommitWriter::privateTree(
    const IndexTransaction& transaction, const QString& root, const CancellationToken& token) const
{
    // The tree git recorded in the index it committed from, when its cache of trees still holds it whole: what
    // write-tree would print without building anything. Any change git made to the entries since invalidates it.
    QFile index(transaction.privateIndexPath());
    if (index.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = index.readAll();
        for (const IndexFileCheck::ObjectFormat format :
            { IndexFileCheck::ObjectFormat::Sha1, IndexFileCheck::ObjectFormat::Sha256 }) {
            if (const std::optional<QByteArray> tree = IndexFileCheck::rootTree(bytes, format))
                return QString::fromLatin1(*tree);
        }
    }
    return treeOf(
        runner_.run(root, { QStringLiteral("write-tree") }, token, { .indexFile = transaction.privateIndexPath() }));
}

std::optional<CommitWriter::FoundCommit> CommitWriter::findCommitWithoutReflog(
    const CommitStateCheck& check, const std::optional<QString>& tree, const CancellationToken& token) const
{
    if (!check.head || !tree)
        return std::nullopt;
    const CommitPair headCommit = headReader_.readCommit(check.before.root, *check.head, token);
    if (headCommit.parents == check.parents() && headCommit.tree == *tree)
        return FoundCommit { .id = *check.head, .commit = headCommit };
    return std::nullopt;
}

GitWriteResult CommitWriter::publishCommit(const CommitStateCheck& check, IndexTransaction& transaction,
    const FoundCommit& found, const std::optional<QString>& tree, const CancellationToken& userToken,
    const CancellationToken& verificationToken) const
{
    const RepositorySnapshot& before = check.before;
    const auto accepted = [&] {
        if (!check.matchesCommit(found.id))
            return false;
        if (!tree || found.commit.parents != check.parents() || found.commit.tree != *tree)
            return false;
        const QString gitDirectory = before.gitDirectory.value_or(QString());
        if (RepositoryOperationDetector::detect(gitDirectory, headReader_.readRootRefs(before, verificationToken))
            != Domain::RepositoryOperation::None)
            return false;
        const std::optional<IndexFingerprint::Taken>& live = transaction.liveIndex();
        return (live ? IndexFingerprint::again(gitDirectory, *live, verificationToken)
                     : IndexFingerprint::read(gitDirectory, verificationToken))
            == before.indexFingerprint;
    };
    if (!accepted())
        return transaction.keepForReview(CommitOutcomeText::changedBeforeSynchronized(), found.id, {});
    try {
        transaction.publish(verificationToken);
    } catch (...) {
        return transaction.keepForReview(CommitOutcomeText::notSynchronized(), found.id, {});
    }
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
        .message = check.successMessage(userToken.isCancellationRequested()),
        .commitId = found.id };
}

std::optional<QString> CommitWriter::treeOf(const GitResult& result)
{
    if (result.exitCode != 0)
        return std::nullopt;
    return GitBytes::text(result.standardOutput);
}

} // namespace Orvo::Infrastructure
