#include "Infrastructure/Git/Stash/StashWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Presentation/Text/StashOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Stash/StashFailureText.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"
#include "Infrastructure/Git/WriteGate/PathspecFile.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <future>

#include <signal.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
using Domain::StashEntry;
using Domain::StashOperation;
namespace StashOutcomeText = Domain::StashOutcomeText;

namespace {

GitWriteResult outcome(GitWriteOutcome kind, const QString& message, const QString& details = {})
{
    return GitWriteResult { .outcome = kind, .message = message, .details = details };
}

QString commonDirectoryOf(const RepositorySnapshot& state)
{
    return state.commonDirectory.value_or(state.gitDirectory.value_or(state.root + QStringLiteral("/.git")));
}

QString gitDirectoryOf(const RepositorySnapshot& state)
{
    return state.gitDirectory.value_or(state.root + QStringLiteral("/.git"));
}

// The entries of a "status --porcelain=v2 -z" output, a rename's original path joined to its entry.
QList<QByteArray> statusEntries(const QByteArray& status)
{
    QList<QByteArray> entries;
    const QList<QByteArray> fields = status.split('\0');
    for (qsizetype at = 0; at < fields.size(); ++at) {
        if (fields[at].isEmpty())
            continue;
        QByteArray entry = fields[at];
        if (entry.startsWith("2 ") && at + 1 < fields.size())
            entry += '\0' + fields[++at];
        entries.append(entry);
    }
    return entries;
}

bool hasUnmerged(const QByteArray& status)
{
    const QList<QByteArray> entries = statusEntries(status);
    return std::any_of(entries.begin(), entries.end(), [](const QByteArray& entry) { return entry.startsWith("u "); });
}

// Whether the index holds what an apply leaves: what was staged before, and new files. A stopped apply may have
// left the stash's changes staged, which is not what git's finished apply leaves.
bool indexAsApplyLeavesIt(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> earlier = statusEntries(before);
    const QSet<QByteArray> staged(earlier.begin(), earlier.end());
    for (const QByteArray& entry : statusEntries(after)) {
        if (entry.startsWith("u "))
            return false;
        if (!entry.startsWith("1 ") && !entry.startsWith("2 "))
            continue;
        const char index = entry.size() > 2 ? entry[2] : '.';
        if (index != '.' && index != 'A' && !staged.contains(entry))
            return false;
    }
    return true;
}

// Git's temporary index for a stash's untracked files, "index.stash." + the stash process's id, and its lock file in
// the git directory. Git removes both when it finishes; a git that was killed leaves them. Only those that appeared
// during the write and whose process is gone are removed.
class StashScratch {
public:
    explicit StashScratch(const QString& gitDirectory)
        : folder_(gitDirectory)
        , before_(present())
    {
    }

    void removeLeftovers() const
    {
        for (const QString& name : present()) {
            if (before_.contains(name))
                continue;
            bool number = false;
            const qint64 process = name.section(u'.', 2, 2).toLongLong(&number);
            if (!number || process <= 0 || ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH)
                continue;
            QFile::remove(folder_.filePath(name));
        }
    }

private:
    QSet<QString> present() const
    {
        const QStringList names = folder_.entryList(
            { QStringLiteral("index.stash.*") }, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
        return QSet<QString>(names.begin(), names.end());
    }

    QDir folder_;
    QSet<QString> before_;
};

} // namespace

StashWriter::StashWriter(
    WriteCommandRunner runner, StashEntryResolver resolver, std::shared_ptr<RepositorySnapshotReader> snapshots)
    : runner_(std::move(runner))
    , resolver_(std::move(resolver))
    , snapshots_(std::move(snapshots))
{
}

StashWriter::ReadBack StashWriter::readBack(const QString& root, bool status, const CancellationToken& token) const
{
    if (snapshots_) {
        try {
            ReadBack read;
            read.began = std::chrono::steady_clock::now();
            read.snapshot = std::make_shared<const RepositorySnapshot>(
                snapshots_->read(root, token, status ? &read.status : nullptr));
            read.stash = read.snapshot->stashHead;
            return read;
        } catch (const Domain::OperationCanceledException&) {
            throw;
        } catch (const std::exception&) {
            // The whole repository does not read now (it moved twice while it was read, or a part of it fails):
            // what the write is judged by is read on its own below.
        }
    }
    if (status)
        return { .status = this->status(root, token), .stash = std::nullopt, .snapshot = nullptr };
    return { .status = {}, .stash = runner_.resolve(root, QStringLiteral("refs/stash"), token), .snapshot = nullptr };
}

GitWriteResult StashWriter::stash(
    const Domain::StashRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    switch (request.action) {
    case Domain::StashAction::Push: return push(request.stash, state, token);
    case Domain::StashAction::Apply: return apply(request.stash, state, token);
    default: return drop(request.stash, state, token);
    }
}

QStringList StashWriter::pushArguments(const StashOperation& operation)
{
    QStringList arguments { QStringLiteral("-c"), QStringLiteral("i18n.logOutputEncoding=UTF-8"),
        QStringLiteral("stash"), QStringLiteral("push") };
    if (operation.includeUntracked)
        arguments.append(QStringLiteral("--include-untracked"));
    if (const QString message = operation.message.trimmed(); !message.isEmpty())
        arguments.append({ QStringLiteral("-m"), message });
    return arguments;
}

std::optional<QString> StashWriter::droppedId(const GitResult& result)
{
    const QString text = GitBytes::text(result.standardOutput);
    if (!text.endsWith(u')'))
        return std::nullopt;
    const qsizetype open = text.lastIndexOf(u'(');
    if (open < 0)
        return std::nullopt;
    const QString id = text.mid(open + 1, text.size() - open - 2);
    if (!Domain::GitObjectId::isValid(id))
        return std::nullopt;
    return id;
}

std::optional<GitWriteResult> StashWriter::refuseUnindexable(
    const RepositorySnapshot& state, const CancellationToken& token) const
{
    QList<Domain::GitPath> untracked;
    for (const Domain::FileStatus& row : state.files) {
        if (row.isUntracked() && !row.isRepositoryOfItsOwn())
            untracked.append(row.path);
    }
    if (untracked.isEmpty())
        return std::nullopt;
    GitResult trial = runner_.run(state.root,
        { QStringLiteral("add"), QStringLiteral("--dry-run"), QStringLiteral("--ignore-missing"),
            QStringLiteral("--pathspec-from-file=-"), QStringLiteral("--pathspec-file-nul") },
        token, { .standardInput = WriteCommandRunner::encodePaths(untracked) });
    if (trial.exitCode == 0)
        return std::nullopt;
    // The trial lists every file it would add: only git's complaint goes into the sentence and the details.
    trial.standardOutput.clear();
    return GitWriteResult::rejected(StashFailureText::explain(trial), GitOutputText::details(trial));
}

GitWriteResult StashWriter::push(
    const StashOperation& operation, const RepositorySnapshot& state, const CancellationToken& token) const
{
    // The stash ref as it is now, read while git tries the untracked files.
    std::future<std::optional<QString>> beforeRun = std::async(std::launch::async,
        [this, &state, &token] { return runner_.resolve(state.root, QStringLiteral("refs/stash"), token); });
    if (operation.includeUntracked) {
        if (std::optional<GitWriteResult> refusal = refuseUnindexable(state, token))
            return *refusal;
    }
    const std::optional<QString> before = beforeRun.get();
    // With untracked files, git is handed exactly the paths a fresh status lists now, so that a file created while
    // git runs is neither stashed nor removed, and every untracked file git removes must be in the stash it made;
    // without any listed, the push leaves untracked files alone. Only a list too long for git to pass on to the
    // programs it starts (or no list) goes to the whole-tree push, where a file git removes must be in the stash if
    // it was there as git started or the snapshot knew it.
    std::optional<PushPaths> paths;
    StashOperation pushed = operation;
    QList<QByteArray> untrackedBefore;
    if (operation.includeUntracked) {
        paths = pushPaths(state.root, token);
        if (paths && paths->untracked.isEmpty()) {
            pushed.includeUntracked = false;
            paths.reset();
        } else if (paths && fitsArguments(*paths)) {
            untrackedBefore = paths->untracked;
        } else {
            paths.reset();
            for (const Domain::FileStatus& row : state.files) {
                if (row.isUntracked() && !row.isRepositoryOfItsOwn())
                    untrackedBefore.append(row.path.bytes());
            }
            untrackedBefore += untrackedFiles(state.root, token);
        }
    }
    const QStringList arguments = pushArguments(pushed);
    const StoppedWriteLock lock(StoppedWriteLock::refStorage(commonDirectoryOf(state), { QStringLiteral("refs/stash") })
        + StoppedWriteLock::headStorage(state, { QStringLiteral("ORIG_HEAD") }));
    const StashScratch scratch(gitDirectoryOf(state));
    GitWriteResult result = VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                if (paths)
                    return pushListed(state.root, arguments, *paths, stepToken);
                return runner_.run(state.root, arguments, stepToken, { .pathspecMagic = true });
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr&,
                const CancellationToken& verificationToken) {
                return verifyPush(operation, state, before, result, untrackedBefore, verificationToken);
            },
        .fallback =
            [](const std::optional<GitResult>& result, const std::exception_ptr&) {
                return outcome(
                    GitWriteOutcome::Uncertain, StashOutcomeText::pushNotConfirmed(), GitOutputText::details(result));
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
    scratch.removeLeftovers();
    return result;
}

std::optional<StashWriter::PushPaths> StashWriter::pushPaths(const QString& root, const CancellationToken& token) const
{
    const GitResult listed = runner_.run(root,
        { QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z"),
            QStringLiteral("--untracked-files=all"), QStringLiteral("--no-renames") },
        token);
    if (listed.exitCode != 0)
        return std::nullopt;
    PushPaths paths;
    for (const QByteArray& entry : listed.standardOutput.split('\0')) {
        if (entry.startsWith("? ")) {
            // A nested repository is listed as its folder, with a '/' at the end.
            if (!entry.endsWith('/'))
                paths.untracked.append(entry.mid(2));
            continue;
        }
        // "1 XY sub mH mI mW hH hI path" and "u XY sub m1 m2 m3 mW h1 h2 h3 path".
        const int fields = entry.startsWith("1 ") ? 8 : entry.startsWith("u ") ? 10 : 0;
        if (fields == 0)
            continue;
        qsizetype at = -1;
        for (int field = 0; field < fields && (at = entry.indexOf(' ', at + 1)) >= 0; ++field) { }
        if (at < 0)
            continue;
        const QByteArray path = entry.mid(at + 1);
        if (entry.startsWith("1 D"))
            paths.deleted.append(path);
        else
            paths.tracked.append(path);
    }
    // Deleted from the index with the file still there ("rm --cached"): the untracked file is handed to git, which
    // puts HEAD's version back in its place as the whole-tree push does. Only a path neither in the index nor in the
    // working tree is put back afterwards.
    const QSet<QByteArray> untracked(paths.untracked.begin(), paths.untracked.end());
    paths.deleted.removeIf([&untracked](const QByteArray& path) { return untracked.contains(path); });
    return paths;
}

bool StashWriter::fitsArguments(const PushPaths& paths)
{
    // Git passes the paths to "add" and "diff-index" as arguments; half the system's limit leaves room for the
    // environment and the rest of the command.
    const long limit = ::sysconf(_SC_ARG_MAX);
    const qint64 room = limit > 0 ? limit / 2 : 64 * 1024;
    qint64 size = 0;
    for (const QList<QByteArray>* list : { &paths.untracked, &paths.tracked }) {
        for (const QByteArray& path : *list)
            size += path.size() + 1 + static_cast<qint64>(sizeof(char*));
    }
    return size <= room;
}

GitResult StashWriter::pushListed(
    const QString& root, const QStringList& arguments, const PushPaths& paths, const CancellationToken& token) const
{
    QList<Domain::GitPath> listed;
    for (const QList<QByteArray>* list : { &paths.untracked, &paths.tracked }) {
        for (const QByteArray& path : *list)
            listed.append(Domain::GitPath(path));
    }
    GitResult pushed
        = runner_.run(root, arguments + QStringList { PathspecFile::fromStandardInput, PathspecFile::nulSeparated },
            token, { .standardInput = WriteCommandRunner::encodePaths(listed) });
    if (pushed.exitCode != 0 || paths.deleted.isEmpty())
        return pushed;
    QList<Domain::GitPath> deleted;
    for (const QByteArray& path : paths.deleted)
        deleted.append(Domain::GitPath(path));
    const QByteArray input = WriteCommandRunner::encodePaths(deleted);
    const GitResult staged = runner_.run(root,
        { QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("HEAD"), PathspecFile::fromStandardInput,
            PathspecFile::nulSeparated },
        token, { .standardInput = input });
    if (staged.exitCode != 0)
        return staged;
    // Without "--force": a file at the path now is someone's and stays.
    const GitResult written
        = runner_.run(root, { QStringLiteral("checkout-index"), QStringLiteral("-z"), QStringLiteral("--stdin") },
            token, { .standardInput = input });
    if (written.exitCode != 0)
        return written;
    return pushed;
}

QList<QByteArray> StashWriter::untrackedFiles(const QString& root, const CancellationToken& token) const
{
    const GitResult listed = runner_.run(root,
        { QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--others"),
            QStringLiteral("--exclude-standard") },
        token);
    QList<QByteArray> paths;
    if (listed.exitCode != 0)
        return paths;
    for (const QByteArray& path : listed.standardOutput.split('\0')) {
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

QList<QByteArray> StashWriter::lostUntracked(
    const QString& root, const QString& stash, const QList<QByteArray>& before, const CancellationToken& token) const
{
    QSet<QByteArray> left;
    for (const QByteArray& path : untrackedFiles(root, token))
        left.insert(path);
    const GitResult tree = runner_.run(root,
        { QStringLiteral("ls-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--name-only"),
            stash + QStringLiteral("^3") },
        token);
    QSet<QByteArray> stashed;
    if (tree.exitCode == 0) {
        for (const QByteArray& path : tree.standardOutput.split('\0'))
            stashed.insert(path);
    }
    QList<QByteArray> lost;
    QSet<QByteArray> seen;
    for (const QByteArray& path : before) {
        if (seen.contains(path) || left.contains(path) || stashed.contains(path))
            continue;
        seen.insert(path);
        // Still there under a name git lists differently (a folder of its own) counts as kept.
        if (QFileInfo::exists(QDir(root).filePath(QFile::decodeName(path))))
            continue;
        lost.append(path);
    }
    return lost;
}

GitWriteResult StashWriter::verifyPush(const StashOperation& operation, const RepositorySnapshot& state,
    const std::optional<QString>& before, const std::optional<GitResult>& result,
    const QList<QByteArray>& untrackedBefore, const CancellationToken& token) const
{
    const ReadBack read = readBack(state.root, false, token);
    GitWriteResult judged = judgePush(operation, state, before, read.stash, result);
    if (judged.outcome == GitWriteOutcome::Succeeded && operation.includeUntracked && read.stash) {
        if (const QList<QByteArray> lost = lostUntracked(state.root, *read.stash, untrackedBefore, token);
            !lost.isEmpty()) {
            QStringList names;
            for (const QByteArray& path : lost)
                names.append(Domain::GitPath(path).displayEscaped());
            judged.outcome = GitWriteOutcome::Uncertain;
            judged.message = StashOutcomeText::untrackedNotStashed(names);
        }
    }
    judged.snapshot = read.snapshot;
    if (read.snapshot)
        judged.snapshotBegan = read.began;
    return judged;
}

GitWriteResult StashWriter::judgePush(const StashOperation& operation, const RepositorySnapshot& state,
    const std::optional<QString>& before, const std::optional<QString>& after, const std::optional<GitResult>& result)
{
    const QString details = GitOutputText::details(result);
    if (after && after != before) {
        if (result && result->exitCode == 0)
            return outcome(GitWriteOutcome::Succeeded, StashOutcomeText::stashed(operation.includeUntracked));
        // The stash is made before git cleans the working tree: a git that did not finish may have left the
        // changes both stashed and in place. Stopped only when cancelled or ended by a signal; otherwise git failed.
        const bool stopped = !result || result->endedBySignal();
        return outcome(GitWriteOutcome::Uncertain,
            stopped ? StashOutcomeText::stashedButStopped() : StashOutcomeText::stashedButFailed(),
            result ? details : QString());
    }
    if (!result)
        return outcome(GitWriteOutcome::Cancelled, Domain::WriteOutcomeText::operationCanceled());
    if (result->exitCode != 0)
        return GitWriteResult::rejected(StashFailureText::explain(*result), details);
    if (!details.contains(u"No local changes to save", Qt::CaseInsensitive))
        return outcome(GitWriteOutcome::Uncertain, StashOutcomeText::noNewStash(), details);
    if (operation.includeUntracked)
        return GitWriteResult::rejected(Domain::WriteOutcomeText::nothingToStash(), details);
    const bool untracked = std::any_of(
        state.files.begin(), state.files.end(), [](const Domain::FileStatus& row) { return row.isUntracked(); });
    return GitWriteResult::rejected(
        untracked ? StashOutcomeText::onlyUntrackedChanges() : Domain::WriteOutcomeText::nothingToStash(), details);
}

QByteArray StashWriter::status(const QString& root, const CancellationToken& token) const
{
    QByteArray output;
    // As the snapshot reads it, so that the two compare byte for byte.
    WorkingTreeStatus::read(runner_.runner(), root, token, &output, true);
    return output;
}

GitWriteResult StashWriter::apply(
    const StashOperation& operation, const RepositorySnapshot& state, const CancellationToken& token) const
{
    // The status before, read while the entry is looked up.
    std::future<QByteArray> beforeRun
        = std::async(std::launch::async, [this, &state, &token] { return status(state.root, token); });
    std::optional<StashEntry> entry;
    try {
        entry = resolver_.resolve(operation, state.root, token);
    } catch (...) {
        beforeRun.wait();
        throw;
    }
    const QByteArray before = beforeRun.get();
    if (!entry)
        return GitWriteResult::rejected(StashOutcomeText::stashGone());
    const StoppedWriteLock lock(StoppedWriteLock::refStorage(gitDirectoryOf(state), { QStringLiteral("AUTO_MERGE") }));
    const QStringList arguments { QStringLiteral("stash"), QStringLiteral("apply"), entry->reference() };
    const StashScratch scratch(gitDirectoryOf(state));
    // A failure of git's run that the fresh read shows changed nothing goes back to the router as it was.
    std::exception_ptr passOn;
    GitWriteResult result = VerifiedGitOperation::run({
        .run = [&](const CancellationToken& stepToken) { return runner_.run(state.root, arguments, stepToken); },
        .verify =
            [&](const std::optional<GitResult>& run, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verifyApply(*entry, state, before, run, failure, passOn, verificationToken);
            },
        .fallback =
            [](const std::optional<GitResult>& run, const std::exception_ptr&) {
                return outcome(
                    GitWriteOutcome::Uncertain, StashOutcomeText::applyNotVerified(), GitOutputText::details(run));
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
    scratch.removeLeftovers();
    if (passOn)
        std::rethrow_exception(passOn);
    return result;
}

GitWriteResult StashWriter::verifyApply(const StashEntry& entry, const RepositorySnapshot& state,
    const QByteArray& before, const std::optional<GitResult>& result, const std::exception_ptr& failure,
    std::exception_ptr& passOn, const CancellationToken& token) const
{
    const ReadBack read = readBack(state.root, true, token);
    GitWriteResult judged = judgeApply(entry, state, before, read.status, result, failure, passOn, token);
    judged.snapshot = read.snapshot;
    if (read.snapshot)
        judged.snapshotBegan = read.began;
    return judged;
}

GitWriteResult StashWriter::judgeApply(const StashEntry& entry, const RepositorySnapshot& state,
    const QByteArray& before, const QByteArray& after, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, std::exception_ptr& passOn, const CancellationToken& token) const
{
    if (!result) {
        // Stopped or failed while git ran: unchanged only when the status reads back as it was, applied only when
        // the stash's changes are there and the index is as a finished apply leaves it.
        if (after == before) {
            passOn = failure;
            return outcome(GitWriteOutcome::Cancelled, Domain::WriteOutcomeText::operationCanceled());
        }
        if (indexAsApplyLeavesIt(before, after) && holds(entry.id, state.root, token))
            return outcome(GitWriteOutcome::Succeeded, StashOutcomeText::applied(entry.reference()));
        return outcome(GitWriteOutcome::Uncertain, StashOutcomeText::applyNotVerified());
    }
    const QString details = GitOutputText::details(*result);
    if (result->exitCode != 0) {
        if (details.contains(u"CONFLICT")) {
            if (hasUnmerged(after))
                return outcome(GitWriteOutcome::NeedsResolution,
                    StashOutcomeText::appliedWithConflicts(entry.reference()), details);
            return outcome(GitWriteOutcome::Uncertain, StashOutcomeText::applyNotVerified(), details);
        }
        const QString refusal = StashFailureText::explain(*result);
        if (after == before)
            return GitWriteResult::rejected(refusal, details);
        // Git changed the working tree before it failed. Its complaint about untracked files that already exist
        // says what it left; any other is reviewed.
        return outcome(GitWriteOutcome::Uncertain,
            refusal == StashFailureText::untrackedAlreadyExist() ? refusal : StashOutcomeText::applyNotVerified(),
            details);
    }
    if (after != before || holds(entry.id, state.root, token))
        return outcome(GitWriteOutcome::Succeeded, StashOutcomeText::applied(entry.reference()));
    return outcome(GitWriteOutcome::Uncertain, StashOutcomeText::applyNotVerified());
}

bool StashWriter::holds(const QString& id, const QString& root, const CancellationToken& token) const
{
    QByteArray patch = runner_
                           .run(root,
                               { QStringLiteral("diff-tree"), QStringLiteral("-p"), QStringLiteral("--binary"),
                                   id + QStringLiteral("^1"), id },
                               token)
                           .standardOutput;
    const GitResult untracked = runner_.run(root,
        { QStringLiteral("diff-tree"), QStringLiteral("-p"), QStringLiteral("--binary"), QStringLiteral("--root"),
            id + QStringLiteral("^3") },
        token);
    if (untracked.exitCode == 0)
        patch += untracked.standardOutput;
    const GitResult check = runner_.run(root,
        { QStringLiteral("apply"), QStringLiteral("--reverse"), QStringLiteral("--check"),
            QStringLiteral("--whitespace=nowarn"), QStringLiteral("-") },
        token, { .standardInput = patch });
    return check.exitCode == 0;
}

GitWriteResult StashWriter::drop(
    const StashOperation& operation, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const std::optional<StashEntry> entry = resolver_.resolve(operation, state.root, token);
    if (!entry)
        return GitWriteResult::rejected(StashOutcomeText::stashGone());
    const QStringList arguments { QStringLiteral("stash"), QStringLiteral("drop"), entry->reference() };
    // Git rewrites the stash's reflog through a lock file of its own beside the ref's.
    const StoppedWriteLock lock(StoppedWriteLock::refStorage(commonDirectoryOf(state),
        { QStringLiteral("refs/stash"), QStringLiteral("packed-refs"), QStringLiteral("logs/refs/stash") }));
    return VerifiedGitOperation::run({
        .run = [&](const CancellationToken& stepToken) { return runner_.run(state.root, arguments, stepToken); },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr&,
                const CancellationToken& verificationToken) {
                return verifyDrop(*entry, state, result, verificationToken);
            },
        .fallback =
            [](const std::optional<GitResult>& result, const std::exception_ptr&) {
                return outcome(
                    GitWriteOutcome::Uncertain, StashOutcomeText::dropNotConfirmed(), GitOutputText::details(result));
            },
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

GitWriteResult StashWriter::verifyDrop(const StashEntry& entry, const RepositorySnapshot& state,
    const std::optional<GitResult>& result, const CancellationToken& token) const
{
    const QList<StashEntry> entries = resolver_.list(state.root, token);
    const bool listed = std::any_of(
        entries.begin(), entries.end(), [&entry](const StashEntry& listedEntry) { return listedEntry.id == entry.id; });
    if (!listed) {
        if (result)
            return outcome(GitWriteOutcome::Succeeded, StashOutcomeText::dropped(entry.reference(), entry.id));
        return outcome(GitWriteOutcome::Uncertain, StashOutcomeText::dropNotConfirmed());
    }
    if (!result)
        return outcome(GitWriteOutcome::Cancelled, Domain::WriteOutcomeText::operationCanceled());
    const std::optional<QString> dropped = droppedId(*result);
    if (!dropped)
        return GitWriteResult::rejected(StashFailureText::explain(*result), GitOutputText::details(*result));
    // The list moved between the look-up and git's run, and git dropped the entry that held the reference then.
    const QString subject = GitBytes::text(
        runner_
            .run(state.root,
                { QStringLiteral("show"), QStringLiteral("-s"), QStringLiteral("--no-show-signature"),
                    QStringLiteral("--encoding=UTF-8"), QStringLiteral("--format=%s"), *dropped, QStringLiteral("--") },
                token)
            .standardOutput);
    runner_.run(state.root,
        { QStringLiteral("stash"), QStringLiteral("store"), QStringLiteral("-m"), subject, *dropped }, token);
    return GitWriteResult::rejected(StashOutcomeText::droppedAnotherPutBack());
}

} // namespace Orvo::Infrastructure
