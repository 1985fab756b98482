#include "Infrastructure/Git/Merge/VerifiedMerge.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/MessageLines.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Domain/Presentation/Text/MergeOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Status/OperationTimeLimit.h"
#include "Domain/Status/SnapshotComparison.h"
#include "Domain/Writes/IWriteProgress.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/GitIdentityReader.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"
#include "Infrastructure/Git/WriteGate/CommitIdentities.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"
#include "Infrastructure/Git/WriteGate/WorkingFiles.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QFile>
#include <QSet>

#include <future>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitPath;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::MergeCommand;
using Domain::MergeOutcomeText;
using Domain::MergeStateCheck;
using Domain::RepositorySnapshot;

namespace {

// The records of NUL-terminated output; a last record without its NUL counts too.
QList<QByteArray> nulRecords(const QByteArray& output)
{
    QList<QByteArray> records = output.split('\0');
    if (!records.isEmpty() && records.last().isEmpty())
        records.removeLast();
    return records;
}

// Why the verification could not settle the merge, as the details' first line: the sentence of an error of ours
// (the merge state that changed or could not be cleaned up, or git's redacted failure); nothing for another error.
QString reasonOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Domain::OrvoException& failure) {
        return failure.message() + u'\n';
    } catch (...) {
        return {};
    }
}

// Git did not end by itself: stopped by us, or ended by a signal from elsewhere.
bool cutShort(const std::optional<GitResult>& result, const std::exception_ptr& failure)
{
    return failure != nullptr || !result || result->endedBySignal();
}

// The files git names when it refuses to begin because local changes to them would be overwritten, as it names
// them; empty when it said no such thing.
QStringList localChangesGitNamed(const std::optional<GitResult>& result)
{
    if (!result)
        return {};
    QStringList files;
    bool listing = false;
    for (const QString& line : GitBytes::text(result->standardError).split(u'\n')) {
        if (line.contains(QLatin1String("Your local changes to the following files would be overwritten"))) {
            listing = true;
            continue;
        }
        if (listing && line.startsWith(u'\t'))
            files << line.trimmed();
        else
            listing = false;
    }
    return files;
}

} // namespace

VerifiedMerge::VerifiedMerge(std::shared_ptr<RepositorySnapshotReader> snapshots, PresetGitRunner runner)
    : snapshots_(std::move(snapshots))
    , runner_(runner)
    , lfs_(runner)
    , states_(HeadReader(runner), GitIdentityReader(runner), runner)
{
}

QStringList VerifiedMerge::arguments(const MergeCommand& command)
{
    const QString branch = command.before ? command.before->branch.value_or(QString()) : QString();
    return {
        QStringLiteral("-c"),
        QStringLiteral("submodule.recurse=false"),
        QStringLiteral("-c"),
        // An empty value: no merge options configured for the branch apply.
        QStringLiteral("branch.") + branch + QStringLiteral(".mergeOptions="),
        QStringLiteral("merge"),
        command.noFastForward ? QStringLiteral("--no-ff") : QStringLiteral("--ff"),
        QStringLiteral("--commit"),
        QStringLiteral("--no-squash"),
        QStringLiteral("--no-autostash"),
        QStringLiteral("--no-edit"),
        QStringLiteral("--no-log"),
        QStringLiteral("--cleanup=verbatim"),
        QStringLiteral("-m"),
        Domain::MessageLines::forGit(command.message),
        QStringLiteral("--strategy=ort"),
        QStringLiteral("--no-rerere-autoupdate"),
        QStringLiteral("--no-overwrite-ignore"),
        QStringLiteral("--"),
        command.target,
    };
}

std::optional<std::chrono::milliseconds> VerifiedMerge::timeLimit(const RepositorySnapshot& current, bool incomingLfs)
{
    if (incomingLfs)
        return std::nullopt;
    return Domain::OperationTimeLimit::of(current, gitLimit);
}

PresetRunOptions VerifiedMerge::mergeEnvironment(
    const MergeCommand& command, const IndexTransaction& transaction, bool literalPathspecs)
{
    return PresetRunOptions {
        .extraEnvironment = GitEnvironment { { QStringLiteral("GIT_MERGE_AUTOEDIT"), QStringLiteral("no") } },
        .indexFile = transaction.privateIndexPath(),
        .reflogAction = command.kind.reflog + transaction.writeId(),
        .pathspecMagic = !literalPathspecs,
    };
}

GitWriteResult VerifiedMerge::merge(const MergeCommand& command, const CancellationToken& token) const
{
    Domain::GitObjectId::validate(command.target);
    if (!command.before)
        throw Domain::ArgumentException(QStringLiteral("The merge carries no snapshot."));
    const RepositorySnapshot& before = *command.before;
    const Domain::MergeKind& kind = command.kind;

    // What the incoming commit brings is read from the object store alone, so it is asked while the working tree is
    // read under the lock: whether its tree holds LFS files, and the paths the merged tree adds, with those of them
    // (or of what stands in their way) that an ignore rule matches. The refusals keep their order: incoming LFS files
    // first, then a missing git directory, a locked index, a moved repository, ignored files in the way. The
    // questions do not depend on each other, so they are asked side by side too; their answers (or failures) are
    // taken in this order.
    std::future<bool> lfsRead = std::async(
        std::launch::async, [&] { return lfs_.hasLfs(before.root, command.target, before.commonDirectory, token); });
    std::future<Added> addedRead = std::async(std::launch::async, [&] {
        Added added;
        // A merge that can only fast-forward writes the incoming tree: what it adds is what that tree adds.
        if (command.targetContainsHead && !command.noFastForward && before.head
            && Domain::GitObjectId::isValid(command.targetTree))
            added.paths
                = nulRecords(runner_.run(before.root, addedArguments(*before.head, command.targetTree.toLower()), token)
                                 .standardOutput);
        else
            added.paths = addedPaths(before.root, before.head.value_or(QString()), command.target, token);
        try {
            added.ignored = ignoredAmong(before.root, added.paths, token);
        } catch (...) {
            added.ignoredFailure = std::current_exception();
        }
        return added;
    });
    // The transaction's destructor releases index.lock and deletes the private index unless it was kept, on every
    // path out of here, a failure included.
    const std::unique_ptr<IndexTransaction> transaction
        = before.gitDirectory ? IndexTransaction::tryBegin(*before.gitDirectory) : nullptr;
    std::optional<RepositorySnapshot> read;
    std::exception_ptr readFailure;
    // The private index is copied from the live one, which the lock keeps as it is, while the working tree is read;
    // a failure of the copy counts only once the refusals before it have passed.
    std::future<void> copied;
    if (transaction) {
        copied = std::async(std::launch::async, [&] { transaction->copy(token); });
        try {
            read.emplace(lockedState(before, token));
        } catch (...) {
            readFailure = std::current_exception();
        }
        copied.wait();
    }
    const Incoming brought { .lfs = lfsRead.get(), .added = addedRead.get() };
    const bool incomingLfs = brought.lfs;
    if (incomingLfs && !before.lfsInstalled)
        return GitWriteResult::rejected(MergeOutcomeText::incomingLfs(kind.operation));
    if (!before.gitDirectory)
        return GitWriteResult::rejected(Domain::WriteOutcomeText::stateUnavailable());
    if (!transaction)
        return GitWriteResult::rejected(Domain::WriteOutcomeText::indexLocked());
    if (readFailure)
        std::rethrow_exception(readFailure);

    const RepositorySnapshot& current = *read;
    if (!Domain::SnapshotComparison::readyForMerge(before, current))
        return GitWriteResult::rejected(kind.text.changed);
    if (brought.added.ignoredFailure)
        std::rethrow_exception(brought.added.ignoredFailure);
    if (!brought.added.ignored.isEmpty())
        return GitWriteResult::rejected(MergeOutcomeText::ignoredInTheWay(), brought.added.ignored);
    copied.get();
    // The incoming commit's tree, when the caller read it with the commit.
    const QString incomingTree
        = Domain::GitObjectId::isValid(command.targetTree) ? command.targetTree.toLower() : QString();

    PresetRunOptions options = mergeEnvironment(command, *transaction, false);
    options.allowedExit = AllowedExit::any;
    const QStringList mergeArguments = arguments(command);
    // The lock files a HEAD-moving write may leave; git's lock on the private index goes with the transaction.
    const StoppedWriteLock stoppedWriteLock(StoppedWriteLock::headStorage(before, { QStringLiteral("ORIG_HEAD") }));
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(before.root, mergeArguments, stepToken, options);
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                if (command.progress)
                    command.progress->report(MergeOutcomeText::verifying());
                return verifyMerge(
                    command, current, *transaction, incomingTree, result, failure, token, verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>&, const std::exception_ptr& error) {
                return transaction->keepForReview(kind.text.unsynchronized, std::nullopt, reasonOf(error));
            },
        .timeLimit = timeLimit(current, incomingLfs),
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &stoppedWriteLock,
    });
}

RepositorySnapshot VerifiedMerge::lockedState(const RepositorySnapshot& before, const CancellationToken& token) const
{
    // The identities and the working tree's status are asked of git while the write state is read from the git
    // directory's files; their answers (or failures) are taken in this order: state, status, identities. Identities
    // the process already learnt for the configuration's identity keys take one read of those keys.
    std::future<CommitIdentities::Identities> identities = std::async(std::launch::async, [this, &before, &token] {
        return CommitIdentities::read(states_.identityReader(), *KnownGitFacts::shared(), before.root, token);
    });
    std::future<StatusRecords> status
        = std::async(std::launch::async, [&] { return WorkingTreeStatus::read(runner_, before.root, token); });
    RepositorySnapshot state;
    try {
        const std::optional<IndexFingerprint::Taken> known
            = before.gitDirectory ? KnownGitFacts::shared()->index(*before.gitDirectory) : std::nullopt;
        state = states_.readState(before, before.files, token, known);
    } catch (...) {
        status.wait();
        identities.wait();
        throw;
    }
    // Taken apart: a status that failed has given its failure, and its future holds nothing more to wait for.
    try {
        state.files = status.get().files;
    } catch (...) {
        identities.wait();
        throw;
    }
    CommitIdentities::Identities asked = identities.get();
    state.author = std::move(asked.author);
    state.committer = std::move(asked.committer);
    return state;
}

QStringList VerifiedMerge::addedArguments(const QString& head, const QString& tree)
{
    return { QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--name-only"),
        QStringLiteral("--no-renames"), QStringLiteral("--diff-filter=A"), head, tree };
}

QList<QByteArray> VerifiedMerge::addedPaths(
    const QString& root, const QString& head, const QString& target, const CancellationToken& token) const
{
    // What the merge adds is what git's merge of the trees adds to HEAD's: one comparison with the tree git writes.
    const auto [exitCode, tree] = mergedTree(root, head, target, token);
    // Above 1 git could not merge the trees at all: the merge itself will say why.
    if (exitCode > 1)
        return {};
    const GitResult added = runner_.run(root, addedArguments(head, tree), token);
    return nulRecords(added.standardOutput);
}

QString VerifiedMerge::ignoredAmong(
    const QString& root, const QList<QByteArray>& added, const CancellationToken& token) const
{
    QByteArray listed;
    QSet<QByteArray> seen;
    for (const QByteArray& record : added) {
        for (const GitPath& path : inTheWay(root, GitPath(record))) {
            if (seen.contains(path.bytes()))
                continue;
            seen.insert(path.bytes());
            listed.append(path.bytes());
            listed.append('\0');
        }
    }
    // Nothing stands in the way of any added path: no ignore rule can match what is not there.
    if (listed.isEmpty())
        return {};
    const GitResult ignored
        = runner_.run(root, { QStringLiteral("check-ignore"), QStringLiteral("--stdin"), QStringLiteral("-z") }, token,
            { .allowedExit = AllowedExit::any, .standardInput = listed, .pathspecMagic = true });
    QStringList paths;
    for (const QByteArray& record : nulRecords(ignored.standardOutput))
        paths << GitPath(record).displayEscaped();
    return paths.join(QLatin1Char('\n'));
}

std::pair<int, QString> VerifiedMerge::mergedTree(
    const QString& root, const QString& head, const QString& target, const CancellationToken& token) const
{
    const GitResult merged = runner_.run(root,
        { QStringLiteral("merge-tree"), QStringLiteral("--write-tree"), QStringLiteral("-z"),
            QStringLiteral("--name-only"), QStringLiteral("--no-messages"), head, target },
        token, { .allowedExit = AllowedExit::any });
    if (merged.exitCode > 1)
        return { merged.exitCode, QString() };
    const qsizetype end = merged.standardOutput.indexOf('\0');
    return { merged.exitCode,
        GitBytes::strictText(
            QByteArrayView(merged.standardOutput).first(end < 0 ? merged.standardOutput.size() : end)) };
}

QList<GitPath> VerifiedMerge::inTheWay(const QString& root, const GitPath& path)
{
    const QByteArray base = QFile::encodeName(root) + '/';
    const auto status = [&](const QByteArray& relative) -> std::optional<struct stat>
    {
        struct stat found = {};
        if (::lstat((base + relative).constData(), &found) != 0)
            return std::nullopt;
        return found;
    };
    QList<GitPath> found;
    const QByteArray& bytes = path.bytes();
    for (qsizetype slash = bytes.indexOf('/'); slash >= 0; slash = bytes.indexOf('/', slash + 1)) {
        const QByteArray prefix = bytes.first(slash);
        // A file (or a link) where the merge needs a folder.
        if (const std::optional<struct stat> entry = status(prefix); entry && !S_ISDIR(entry->st_mode))
            found << GitPath(prefix);
    }
    if (status(bytes))
        found << path;
    return found;
}

GitWriteResult VerifiedMerge::verifyMerge(const MergeCommand& command, const RepositorySnapshot& current,
    IndexTransaction& transaction, const QString& incomingTree, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const CancellationToken& userToken,
    const CancellationToken& verificationToken) const
{
    const RepositorySnapshot& before = *command.before;
    const MergeOutcomeText& text = command.kind.text;
    const bool stopped = failure != nullptr;
    const std::optional<int> exitCode = result ? std::optional<int>(result->exitCode) : std::nullopt;
    const bool interrupted = stopped || userToken.isCancellationRequested();
    // The index git wrote goes to the disk while the merge is verified, ready to be published.
    transaction.startWriting();

    // The ways a merge most often ends, proved on the write state alone: a fast-forward or a merge commit, and a
    // merge git left pending (HEAD and the branch where they were, the live index untouched under the lock, the
    // merge's own metadata naming the incoming commit; the working tree's files are read once, by the proof after
    // the write). A merge git left pending ended with an error of git's own, and its proof needs neither tree: the
    // state is read first then, and the trees only when it is not that. Otherwise the trees the proofs compare, the
    // private index's and the incoming commit's, are asked while the state is read.
    std::pair<QString, QString> trees;
    {
        const bool mayBePending = !stopped && exitCode && *exitCode != 0;
        std::shared_ptr<const RepositorySnapshot> movedActual;
        if (mayBePending) {
            movedActual = std::make_shared<const RepositorySnapshot>(movedState(command, current, verificationToken));
            const MergeStateCheck pending {
                .before = command.before, .actual = movedActual, .incomingHead = command.target
            };
            if (pending.leftPendingMerge(exitCode, stopped))
                return pendingMerge(command, *movedActual, transaction, result, verificationToken);
        }
        PresetGitRunner::Started treeRun = startIndexTree(command, transaction, verificationToken);
        // A commit's tree is fixed with the commit: one read with it before the merge began holds.
        std::optional<PresetGitRunner::Started> incomingRun;
        if (incomingTree.isEmpty())
            incomingRun.emplace(runner_.start(before.root,
                { QStringLiteral("rev-parse"), command.target + QStringLiteral("^{tree}") }, verificationToken));
        if (!movedActual)
            movedActual = std::make_shared<const RepositorySnapshot>(movedState(command, current, verificationToken));
        const MergeStateCheck moved { .before = command.before, .actual = movedActual, .incomingHead = command.target };
        const GitResult treeResult = treeRun.finish();
        trees = { treeResult.exitCode == 0 ? GitBytes::strictText(treeResult.standardOutput) : QString(),
            incomingRun ? GitBytes::strictText(incomingRun->finish().standardOutput) : incomingTree };
        if (std::optional<GitWriteResult> proved
            = provedMerge(command, moved, transaction, trees.first, trees.second, interrupted, verificationToken))
            return *proved;
    }

    const auto actual = std::make_shared<const RepositorySnapshot>(snapshots_->read(before.root, verificationToken));
    const MergeStateCheck check { .before = command.before, .actual = actual, .incomingHead = command.target };

    if (check.leftPendingMerge(exitCode, stopped))
        return pendingMerge(command, *actual, transaction, result, verificationToken);

    const QString& tree = trees.first;
    if (std::optional<GitWriteResult> proved
        = provedMerge(command, check, transaction, tree, trees.second, interrupted, verificationToken))
        return *proved;

    // However git ended short of a merge, it may have written merged files before it would have moved HEAD: the live
    // index and HEAD alone cannot tell that from nothing having changed.
    const bool gitStopped = stopped || !result || result->exitCode != 0;
    if (gitStopped && actual->head == before.head && actual->branch == before.branch
        && actual->operation == Domain::RepositoryOperation::None) {
        if (std::optional<GitWriteResult> refused
            = refusedForLocalChanges(command, current, transaction, result, failure, verificationToken))
            return *refused;
        return putBackStopped(command, current, transaction, result, failure, verificationToken);
    }

    const QString headTree = before.head ? readTree(before.root, *before.head, verificationToken) : QString();
    // Git claiming success that no read proves needs review as much as a change nobody can explain.
    if (!check.isUnchanged(tree, headTree) || (result && result->exitCode == 0))
        return transaction.keepForReview(text.review, std::nullopt, {});
    return unchangedResult(command, result, failure);
}

RepositorySnapshot VerifiedMerge::movedState(
    const MergeCommand& command, const RepositorySnapshot& current, const CancellationToken& token) const
{
    // The live index stays locked while git works on the private one, so its fingerprint is hashed again only when
    // its file is no longer the one the process's reads know. HEAD is taken from the git directory's files when they
    // show it on the same branch at the incoming commit (a fast-forward) or where it was (a merge left pending, or
    // none begun), and asked of git otherwise.
    const std::optional<IndexFingerprint::Taken> known
        = current.gitDirectory ? KnownGitFacts::shared()->index(*current.gitDirectory) : std::nullopt;
    RepositorySnapshot expected = current;
    expected.head = command.target;
    if (current.gitDirectory) {
        const std::optional<HeadPair> files
            = HeadReader::fromFiles(*current.gitDirectory, current.commonDirectory.value_or(*current.gitDirectory));
        if (files && files->head == current.head && files->branch == current.branch)
            expected.head = current.head;
    }
    return states_.readState(expected, current.files, token, known);
}

std::optional<GitWriteResult> VerifiedMerge::provedMerge(const MergeCommand& command, const MergeStateCheck& check,
    IndexTransaction& transaction, const QString& tree, const QString& incomingTree, bool interrupted,
    const CancellationToken& token) const
{
    const MergeOutcomeText& text = command.kind.text;
    if (check.isFastForward(tree, incomingTree)) {
        transaction.publish(token);
        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
            .message = interrupted ? MergeOutcomeText::fastForwardAfterInterruption() : text.fastForward };
    }
    if (isMergeCommit(check, tree, token)) {
        finishMergeMetadata(command, check, transaction, token);
        transaction.publish(token);
        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
            .message = interrupted ? MergeOutcomeText::mergeCommitAfterInterruption() : text.mergeCommit,
            .commitId = check.actual->head };
    }
    return std::nullopt;
}

std::optional<GitWriteResult> VerifiedMerge::refusedForLocalChanges(const MergeCommand& command,
    const RepositorySnapshot& current, const IndexTransaction& transaction, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const CancellationToken& token) const
{
    if (cutShort(result, failure))
        return std::nullopt;
    const QStringList named = localChangesGitNamed(result);
    if (named.isEmpty())
        return std::nullopt;
    // Git wrote nothing: the index it worked on still holds HEAD's tree, and no working file changed but those it
    // names (edits made after the state was read).
    const QString headTree = current.head ? readTree(current.root, *current.head, token) : QString();
    if (headTree.isEmpty() || indexTree(command, transaction, token) != headTree)
        return std::nullopt;
    const WriteCommandRunner files(runner_);
    for (const GitPath& path : WorkingFiles::changedSince(files, current, token)) {
        if (!named.contains(path.display()))
            return std::nullopt;
    }
    return GitWriteResult::rejected(
        MergeOutcomeText::localChangesInTheWay(command.kind.operation, named), GitOutputText::details(result));
}

GitWriteResult VerifiedMerge::putBackStopped(const MergeCommand& command, const RepositorySnapshot& current,
    IndexTransaction& transaction, const std::optional<GitResult>& result, const std::exception_ptr& failure,
    const CancellationToken& token) const
{
    const WriteCommandRunner files(runner_);
    if (WorkingFiles::asFound(files, current, token))
        return unchangedResult(command, result, failure);
    const QString head = current.head.value_or(QString());
    const auto [exitCode, merged] = mergedTree(current.root, head, command.target, token);
    const WorkingFiles::PutBack putBack = exitCode <= 1 && !merged.isEmpty()
        ? WorkingFiles::putBack(files, current, merged, cutShort(result, failure), token)
        : WorkingFiles::PutBack { .left = WorkingFiles::changedSince(files, current, token) };
    const QString said = WorkingFiles::describe(putBack, Domain::WriteOutcomeText::workingFilesMergeLeft());
    if (putBack.asFound()) {
        GitWriteResult unchanged = unchangedResult(command, result, failure);
        unchanged.details = said + (unchanged.details.trimmed().isEmpty() ? QString() : u'\n' + unchanged.details);
        return unchanged;
    }
    // What is left, said path by path, then what git said.
    const QString output = GitOutputText::details(result);
    const QString details = output.trimmed().isEmpty() ? said : said + u'\n' + output;
    // A private index git never changed holds nothing to recover.
    const QString headTree = current.head ? readTree(current.root, *current.head, token) : QString();
    if (indexTree(command, transaction, token) == headTree)
        return GitWriteResult {
            .outcome = GitWriteOutcome::Uncertain, .message = command.kind.text.review, .details = details
        };
    return transaction.keepForReview(command.kind.text.review, std::nullopt, details + u'\n');
}

PresetGitRunner::Started VerifiedMerge::startIndexTree(
    const MergeCommand& command, const IndexTransaction& transaction, const CancellationToken& token) const
{
    PresetRunOptions options = mergeEnvironment(command, transaction, true);
    options.allowedExit = AllowedExit::any;
    return runner_.start(command.before->root, { QStringLiteral("write-tree") }, token, options);
}

QString VerifiedMerge::indexTree(
    const MergeCommand& command, const IndexTransaction& transaction, const CancellationToken& token) const
{
    const QString& root = command.before->root;
    PresetRunOptions options = mergeEnvironment(command, transaction, true);
    options.allowedExit = AllowedExit::any;
    const GitResult result = runner_.run(root, { QStringLiteral("write-tree") }, token, options);
    return result.exitCode == 0 ? GitBytes::strictText(result.standardOutput) : QString();
}

QString VerifiedMerge::readTree(const QString& root, const QString& revision, const CancellationToken& token) const
{
    return GitBytes::strictText(
        runner_.run(root, { QStringLiteral("rev-parse"), revision + QStringLiteral("^{tree}") }, token).standardOutput);
}

bool VerifiedMerge::isMergeCommit(
    const MergeStateCheck& check, const QString& tree, const CancellationToken& token) const
{
    if (!check.couldBeMergeCommit(tree))
        return false;
    const GitResult commit = runner_.run(check.before->root,
        { QStringLiteral("show"), QStringLiteral("-s"), QStringLiteral("--no-show-signature"),
            QStringLiteral("--format=%P%x00%T"), *check.actual->head, QStringLiteral("--") },
        token);
    return check.matchesCommit(GitBytes::strictText(commit.standardOutput).split(QChar(u'\0')), tree);
}

void VerifiedMerge::finishMergeMetadata(const MergeCommand& command, const MergeStateCheck& check,
    const IndexTransaction& transaction, const CancellationToken& token) const
{
    const RepositorySnapshot& actual = *check.actual;
    if (!check.needsMetadataCleanup()) {
        if (actual.operation != Domain::RepositoryOperation::None)
            throw Domain::IOException(QStringLiteral("Another repository operation is active."));
        return;
    }
    const RepositorySnapshot again = snapshots_->read(check.before->root, token);
    if (!Domain::SnapshotComparison::sameStateForSync(actual, again) || actual.merge != again.merge)
        throw Domain::IOException(QStringLiteral("Merge state changed during verification."));
    runner_.run(check.before->root, { QStringLiteral("merge"), QStringLiteral("--quit") }, token,
        mergeEnvironment(command, transaction, true));
    if (!check.hasFinishedMerge(snapshots_->read(check.before->root, token)))
        throw Domain::IOException(QStringLiteral("Merge metadata cleanup could not be verified."));
}

GitWriteResult VerifiedMerge::pendingMerge(const MergeCommand& command, const RepositorySnapshot& actual,
    IndexTransaction& transaction, const std::optional<GitResult>& result, const CancellationToken& token) const
{
    const QString details = GitOutputText::details(result);
    const QString message
        = actual.signing != Domain::CommitSigning::None && details.contains(u"failed to write commit object")
        ? Domain::CommitOutcomeText::notSigned(
            QStringLiteral("commit"), actual.signing, MergeOutcomeText::readyToSign())
        : command.kind.text.pending;
    publishPendingMerge(command, transaction, token);
    return GitWriteResult { .outcome = GitWriteOutcome::NeedsResolution, .message = message, .details = details };
}

void VerifiedMerge::publishPendingMerge(
    const MergeCommand& command, IndexTransaction& transaction, const CancellationToken& token) const
{
    const QString& root = command.before->root;
    runner_.run(root, { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z") }, token,
        mergeEnvironment(command, transaction, true));
    transaction.publish(token);
}

GitWriteResult VerifiedMerge::unchangedResult(
    const MergeCommand& command, const std::optional<GitResult>& result, const std::exception_ptr& failure)
{
    const QString details = GitOutputText::details(result);
    // A git killed from elsewhere did not refuse the merge: it was stopped as much as one we stopped.
    if (cutShort(result, failure))
        return GitWriteResult {
            .outcome = GitWriteOutcome::Cancelled, .message = command.kind.text.stopped, .details = details
        };
    return GitWriteResult::rejected(MergeOutcomeText::rejected(), details);
}

} // namespace Orvo::Infrastructure
