#include "Infrastructure/Git/Rebase/RebaseWriter.h"

#include "Domain/Common/TextEnds.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/MessageLines.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Domain/Presentation/Text/RebaseOutcomeText.h"
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Presentation/Text/RewriteText.h"
#include "Domain/Rebase/RewriteTodo.h"
#include "Domain/Status/OperationTimeLimit.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/WriteGate/StoppedLockRelease.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <unistd.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RebaseStateCheck;
using Domain::RepositoryRebase;
using Domain::RepositorySnapshot;
namespace RebaseOutcomeText = Domain::RebaseOutcomeText;

namespace {

// The text without its trailing white space, and one line feed.
QString oneTrailingLineFeed(const QString& text)
{
    // "Fix\n\n" and "Fix" both become "Fix\n", and an empty text becomes a single line feed.
    return text.left(Domain::TextEnds::trimmedEnd(text)) + u'\n';
}

// Writes the whole file as UTF-8 without a byte-order mark, creating or overwriting it.
void writeUtf8(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Domain::IOException(
            QStringLiteral("Could not write ") + path + QStringLiteral(": ") + file.errorString());
}

// An empty name gives the rebase-merge folder itself, which the plan folder cleanup uses to see
// whether git's rebase is over.
QString rebaseStateFile(const RepositorySnapshot& state, const QString& name)
{
    return QDir(state.gitDirectory.value_or(QString())).filePath(QStringLiteral("rebase-merge/") + name);
}

// The file's bytes as UTF-8 text; absent when it is missing, unreadable or not UTF-8 that reads back the same.
std::optional<QString> readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

// Writes the file through a temporary sibling renamed into place.
bool replaceUtf8(const QString& path, const QString& text)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The plan file of a rebase Orvo started: its first line names the onto and the original commit, each line after
// it one planned commit.
QString plannedFile(const RepositorySnapshot& state)
{
    return QDir(RebaseWriter::planFolder(state)).filePath(QStringLiteral("planned"));
}

// Identifies a rebase by its onto and original commit, with "root" standing for no onto. Files in
// the plan folder that carry another header belong to an earlier rebase and are disregarded by
// their readers.
QString planHeader(const QString& onto, const QString& origHead)
{
    return (onto.isEmpty() ? QStringLiteral("root") : onto) + u' ' + origHead;
}

// The commits the user left out of this rebase with a skip: the first line is the plan header of the rebase, each
// line after it one commit's short id and subject.
QString leftOutFile(const RepositorySnapshot& state)
{
    return QDir(RebaseWriter::planFolder(state)).filePath(QStringLiteral("left-out"));
}

// The commits left out of the rebase of that header, as the file lists them.
QStringList leftOutCommits(const RepositorySnapshot& state, const QString& header)
{
    QStringList lines = readUtf8(leftOutFile(state)).value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
    // takeFirst removes the header while comparing it, so what is returned holds the commits
    // alone. A missing file and a foreign header both give an empty list.
    if (lines.isEmpty() || lines.takeFirst() != header)
        return {};
    return lines;
}

// The commit a skip leaves out, as the left-out list names it: its short id and subject.
std::optional<QString> skippedCommit(const RebaseStateCheck& check)
{
    // Needs a check marked as a skip that also holds the rebase as it was before git ran, since
    // the step is no longer the current one afterwards.
    if (!check.skips || !check.stopBefore)
        return std::nullopt;
    const std::optional<Domain::RebaseCommit> current = check.stopBefore->current();
    if (!current)
        return std::nullopt;
    return current->shortId() + u' ' + current->subject;
}

bool isCommitVerb(const QString& verb)
{
    static const QStringList verbs { QStringLiteral("pick"), QStringLiteral("p"), QStringLiteral("reword"),
        QStringLiteral("r"), QStringLiteral("edit"), QStringLiteral("e"), QStringLiteral("fixup"), QStringLiteral("f"),
        QStringLiteral("squash"), QStringLiteral("s") };
    return verbs.contains(verb);
}

bool isFoldVerb(const QString& verb)
{
    return verb == u"fixup" || verb == u"f" || verb == u"squash" || verb == u"s";
}

// The commit's author, e-mail and raw author date: a rebase keeps them on the commit it makes from it.
QStringList authorKeys(const QByteArray& output)
{
    QStringList keys;
    for (const QByteArray& line : output.split('\n')) {
        // rev-list puts a "commit <id>" line before each formatted line. With those dropped, entry
        // i belongs to the i-th id given, which missingFromRebase confirms by comparing the
        // counts.
        if (line.isEmpty() || line.startsWith("commit "))
            continue;
        keys.append(QString::fromUtf8(line));
    }
    return keys;
}

const QString zeroId = QStringLiteral("0000000000000000000000000000000000000000");

bool anyStaged(const RepositorySnapshot& state)
{
    return std::any_of(
        state.files.begin(), state.files.end(), [](const Domain::FileStatus& file) { return file.isStaged(); });
}

// The files git's refusal names as ones the step would overwrite (each on a line of its own, indented by a tab,
// after a line that says so).
QStringList overwritten(const std::optional<GitResult>& result)
{
    // Reads the error text line by line. After a line saying files "would be overwritten by"
    // something, the lines "\ta.txt" and "\tb.txt" are collected without their tab, and the first
    // line not starting with a tab ends that list. A later announcement opens it again.
    QStringList files;
    if (!result)
        return files;
    bool listing = false;
    for (const QByteArray& line : result->standardError.split('\n')) {
        if (line.contains("would be overwritten by")) {
            listing = true;
            continue;
        }
        if (listing && line.startsWith('\t'))
            files.append(QString::fromUtf8(line.mid(1)));
        else
            listing = false;
    }
    return files;
}

// Removes the plan folder when it goes out of scope, once git's rebase is over.
class PlanFolderCleanup {
public:
    // Keeps a reference, so the snapshot must outlive this object.
    explicit PlanFolderCleanup(const RepositorySnapshot& state)
        : state_(state)
    {
    }
    PlanFolderCleanup(const PlanFolderCleanup&) = delete;
    PlanFolderCleanup& operator=(const PlanFolderCleanup&) = delete;
    ~PlanFolderCleanup()
    {
        if (!state_.gitDirectory)
            return;
        QDir plan(RebaseWriter::planFolder(state_));
        // The todo list names the message files by path: the folder stays while git's rebase may still read it.
        if (plan.exists() && !QDir(rebaseStateFile(state_, QString())).exists())
            plan.removeRecursively();
    }

private:
    const RepositorySnapshot& state_;
};

} // namespace

RebaseWriter::RebaseWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots)
    : runner_(std::move(runner))
    , snapshots_(std::move(snapshots))
{
}

// Lies inside the git directory, so its files do not show up as untracked in the user's working
// tree.
QString RebaseWriter::planFolder(const RepositorySnapshot& state)
{
    return QDir(state.gitDirectory.value_or(QString())).filePath(QStringLiteral("orvo-rebase"));
}

const GitEnvironment& RebaseWriter::rebaseEnvironment()
{
    static const GitEnvironment environment {
        { QStringLiteral("GIT_EDITOR"), QStringLiteral(":") },
        { QStringLiteral("GIT_SEQUENCE_EDITOR"), QStringLiteral(":") },
    };
    return environment;
}

QStringList RebaseWriter::left(const RepositorySnapshot& state)
{
    // Besides the refs, git's sequencer writes the next commit's message and its own state files through lock
    // files; one left by a stopped git would make the next continue fail.
    QStringList paths = StoppedWriteLock::headStorage(state,
        { QStringLiteral("ORIG_HEAD"), QStringLiteral("REBASE_HEAD"), QStringLiteral("CHERRY_PICK_HEAD"),
            QStringLiteral("MERGE_MSG") });
    if (state.gitDirectory)
        paths.append(QDir(*state.gitDirectory).filePath(QStringLiteral("rebase-merge/*")));
    return paths;
}

// Untracked files and submodules do not count here, so neither holds up a continue.
bool RebaseWriter::hasChangesNotStaged(const RepositorySnapshot& state)
{
    return std::any_of(state.files.begin(), state.files.end(), [](const Domain::FileStatus& file) {
        return file.isWorkingTreeChange() && !file.isUntracked() && !file.isSubmodule;
    });
}

// Lists the blob before and after the commit for each path it changes. Gives nothing when git
// fails and for commits the later comparison cannot handle: merges, changed submodules and paths
// with a line feed. An empty list is a different answer: the commit changes no path.
std::optional<QList<RebaseWriter::PathChange>> RebaseWriter::changesOf(
    const QString& commit, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const GitResult parents = runner_.run(state.root,
        { QStringLiteral("rev-list"), QStringLiteral("--no-walk"), QStringLiteral("--parents"), commit }, token);
    if (parents.exitCode != 0)
        return std::nullopt;
    const QStringList ids = QString::fromUtf8(parents.standardOutput).trimmed().split(u' ', Qt::SkipEmptyParts);
    // The answer is the commit followed by its parents: one id is a root commit, two an ordinary
    // one, three or more a merge.
    if (ids.size() > 2 || ids.isEmpty())
        return std::nullopt;
    QStringList arguments { QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"),
        QStringLiteral("--no-renames"), QStringLiteral("--no-commit-id"), QStringLiteral("--no-ext-diff") };
    // Without --root, diff-tree prints nothing for a commit that has no parent.
    if (ids.size() == 1)
        arguments.append(QStringLiteral("--root"));
    arguments.append(ids.first());
    const GitResult diff = runner_.run(state.root, arguments, token);
    if (diff.exitCode != 0)
        return std::nullopt;
    // ":oldmode newmode oldid newid status" NUL path NUL, for each path.
    const QList<QByteArray> fields = diff.standardOutput.split('\0');
    QList<PathChange> changes;
    // The final NUL leaves an empty last field. One changed path gives three fields, so i = 0 is
    // read and i = 2 ends the loop.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QList<QByteArray> header = fields.at(i).split(' ');
        // Mode 160000 is a submodule entry, whose id names a commit and not a blob. The colon
        // belongs to the first field because the header is split at spaces alone.
        if (header.size() < 5 || header.at(0) == ":160000" || header.at(1) == "160000")
            return std::nullopt;
        const QByteArray& path = fields.at(i + 1);
        // entriesInHead passes paths to git one per line, where such a path would break into two
        // requests.
        if (path.contains('\n'))
            return std::nullopt;
        const QString before = QString::fromLatin1(header.at(2));
        const QString after = QString::fromLatin1(header.at(3));
        // Git writes the all-zero id for a side on which the path does not exist. It is kept as
        // empty text, the same form entriesInHead gives a path that HEAD lacks, so the two compare
        // directly.
        changes.append(PathChange { .path = path,
            .before = before == zeroId ? QString() : before,
            .after = after == zeroId ? QString() : after });
    }
    return changes;
}

// Returns the blob id HEAD holds for each change, in the order of the changes, with empty text
// where HEAD has no such path. A failed run gives a shorter list, so callers compare the sizes
// before they use an index.
QList<QString> RebaseWriter::entriesInHead(
    const QList<PathChange>& changes, const RepositorySnapshot& state, const CancellationToken& token) const
{
    QByteArray input;
    for (const PathChange& change : changes)
        input += "HEAD:" + change.path + '\n';
    const GitResult found
        = runner_.run(state.root, { QStringLiteral("cat-file"), QStringLiteral("--batch-check=%(objectname)") }, token,
            { .standardInput = input });
    QList<QString> entries;
    if (found.exitCode != 0)
        return entries;
    for (const QByteArray& line : found.standardOutput.split('\n')) {
        // Stops before the empty part that follows the last line feed, which would otherwise be
        // taken for one more entry.
        if (entries.size() == changes.size())
            break;
        entries.append(line.endsWith(" missing") ? QString() : QString::fromLatin1(line.trimmed()));
    }
    return entries;
}

// True when HEAD already has the commit's result for every path the commit changes. A commit that
// changes nothing is therefore held by any HEAD. When the changes or the entries cannot be read
// the answer is false, so the commit is reported as missing rather than passed over.
bool RebaseWriter::heldByHead(
    const QString& commit, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const std::optional<QList<PathChange>> changes = changesOf(commit, state, token);
    if (!changes)
        return false;
    const QList<QString> entries = entriesInHead(*changes, state, token);
    if (entries.size() != changes->size())
        return false;
    for (qsizetype i = 0; i < changes->size(); ++i) {
        if (entries.at(i) != changes->at(i).after)
            return false;
    }
    return true;
}

// Finds a step that git moved to its done list and was stopped before committing. No result means
// that no such step could be shown, and the caller goes on as at an ordinary stop. With a result,
// a non-empty others names changes that may be the user's and must not be overwritten; otherwise
// written lists the paths to put back, and may be empty.
std::optional<RebaseWriter::Interruption> RebaseWriter::interruptedStep(
    const RepositorySnapshot& state, const CancellationToken& token) const
{
    if (!state.hasSupportedRebase() || !state.gitDirectory || !state.head
        || std::any_of(
            state.files.begin(), state.files.end(), [](const Domain::FileStatus& file) { return file.isConflict; }))
        return std::nullopt;
    // Git leaves these files at stops it makes itself, such as a conflict or an edit. Their
    // presence means the step was not cut off midway.
    if (QFile::exists(rebaseStateFile(state, QStringLiteral("message")))
        || QFile::exists(rebaseStateFile(state, QStringLiteral("amend"))))
        return std::nullopt;
    const std::optional<QString> done = readUtf8(rebaseStateFile(state, QStringLiteral("done")));
    if (!done)
        return std::nullopt;
    // Git adds a step to done before carrying it out, so the last line there is the one that may
    // be unfinished.
    const QString line = Domain::RewriteTodo::lastStep(*done);
    if (line.isEmpty())
        return std::nullopt;

    if (const std::optional<QString> file = Domain::RewriteTodo::amendMessageFile(line))
        return interruptedAmend(state, line, *file, token);

    const std::optional<QHash<QByteArray, PathChange>> byPath = uncommittedStep(state, line, token);
    if (!byPath)
        return std::nullopt;

    // Every path beside HEAD: git's when the step changes it, the user's otherwise.
    Interruption interruption { .line = line, .written = {}, .others = {} };
    const QList<QByteArray> candidates = pathsTheStepWrites(state, *byPath, interruption.others);
    // With changes of the user's in the way there is no need to sort the rest. With no candidates
    // git had written nothing yet, so the step can be replayed without putting anything back.
    if (!interruption.others.isEmpty() || candidates.isEmpty())
        return interruption;
    if (!sortWritten(state, candidates, *byPath, interruption, token))
        return std::nullopt;
    return interruption;
}

std::optional<RebaseWriter::Interruption> RebaseWriter::interruptedAmend(
    const RepositorySnapshot& state, const QString& line, const QString& file, const CancellationToken& token) const
{
    // A rewrite's amend of the planned message: done when HEAD carries that message. The amend writes no working
    // file, so anything beside HEAD is the user's.
    if (anyStaged(state) || hasChangesNotStaged(state))
        return std::nullopt;
    const std::optional<QString> planned = readUtf8(file);
    if (!planned)
        return std::nullopt;
    const GitResult object
        = runner_.run(state.root, { QStringLiteral("cat-file"), QStringLiteral("commit"), *state.head }, token);
    if (object.exitCode != 0)
        return std::nullopt;
    // In a raw commit object the headers end at the first empty line. Signature headers do not
    // contain one, because git indents their continuation lines by a space. The message starts two
    // bytes after the match.
    const QByteArray message = object.standardOutput.mid(object.standardOutput.indexOf("\n\n") + 2);
    if (message == planned->toUtf8())
        return std::nullopt;
    return Interruption { .line = line, .written = {}, .others = {} };
}

// Returns the step's changes by path when it can be shown that the step was not committed, and
// nothing otherwise. Three proofs are needed: the line names one commit, that commit is not in
// HEAD's history, and HEAD still holds the old version of each changed path.
std::optional<QHash<QByteArray, RebaseWriter::PathChange>> RebaseWriter::uncommittedStep(
    const RepositorySnapshot& state, const QString& line, const CancellationToken& token) const
{
    const QList<Domain::RewriteTodo::Entry> entries = Domain::RewriteTodo::commits(line);
    if (entries.size() != 1 || !isCommitVerb(entries.first().verb))
        return std::nullopt;
    const std::optional<QString> commit
        = runner_.resolve(state.root, entries.first().id + QStringLiteral("^{commit}"), token);
    if (!commit)
        return std::nullopt;
    // A pick git fast-forwarded leaves the commit itself in HEAD's history.
    const GitResult ancestor = runner_.run(
        state.root, { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), *commit, *state.head }, token);
    // Exit 1 is git's answer "not an ancestor". Zero means the commit is already in the history,
    // and any other code is an error that proves nothing.
    if (ancestor.exitCode != 1)
        return std::nullopt;
    // The commit's result would hold its own version of every path it changes; HEAD still holding its parent's
    // version of each proves that result was never committed (a three-way merge whose side equals the base takes
    // the other side).
    const std::optional<QList<PathChange>> changes = changesOf(*commit, state, token);
    // A commit without changes leaves nothing to compare, so it cannot be shown to be uncommitted.
    if (!changes || changes->isEmpty())
        return std::nullopt;
    const QList<QString> inHead = entriesInHead(*changes, state, token);
    if (inHead.size() != changes->size())
        return std::nullopt;
    QHash<QByteArray, PathChange> byPath;
    for (qsizetype i = 0; i < changes->size(); ++i) {
        if (inHead.at(i) != changes->at(i).before)
            return std::nullopt;
        byPath.insert(changes->at(i).path, changes->at(i));
    }
    return byPath;
}

// Divides the snapshot's paths in two: those the step also changes are returned as candidates for
// git's own writing, and the rest go to others. Being a candidate is not yet proof, because the
// user may have edited the same file; sortWritten looks at the contents.
QList<QByteArray> RebaseWriter::pathsTheStepWrites(
    const RepositorySnapshot& state, const QHash<QByteArray, PathChange>& byPath, QStringList& others)
{
    QList<QByteArray> candidates;
    for (const Domain::FileStatus& file : state.files) {
        // Ignored files are passed over.
        if (file.index == u'!' && file.worktree == u'!')
            continue;
        for (const Domain::GitPath& path : file.paths()) {
            // An untracked file the step does not write is left to itself, as git leaves it.
            if (file.isUntracked() && !byPath.contains(path.bytes()))
                continue;
            if (file.isSubmodule || !byPath.contains(path.bytes()))
                others.append(path.display());
            else if (!candidates.contains(path.bytes()))
                candidates.append(path.bytes());
        }
    }
    return candidates;
}

// Decides for each candidate whether git or the user wrote it, by comparing the index entry and
// the working file with the two sides of the step's change. The answer goes into interruption;
// false means that the index could not be read or held something unexpected.
bool RebaseWriter::sortWritten(const RepositorySnapshot& state, const QList<QByteArray>& candidates,
    const QHash<QByteArray, PathChange>& byPath, Interruption& interruption, const CancellationToken& token) const
{
    // What the index holds for each: the step's entry, HEAD's, or an entry whose content begins either.
    QStringList arguments { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"),
        QStringLiteral("--") };
    for (const QByteArray& path : candidates)
        arguments.append(QString::fromUtf8(path));
    const GitResult listed = runner_.run(state.root, arguments, token);
    if (listed.exitCode != 0)
        return false;
    QHash<QByteArray, QString> staged;
    for (const QByteArray& record : listed.standardOutput.split('\0')) {
        // "mode id stage\tpath"
        const qsizetype tab = record.indexOf('\t');
        if (tab < 0)
            continue;
        const QList<QByteArray> header = record.left(tab).split(' ');
        // A stage other than 0 is one side of an unresolved conflict, which the interrupted-step
        // handling does not cover.
        if (header.size() != 3 || header.at(2) != "0")
            return false;
        staged.insert(record.mid(tab + 1), QString::fromLatin1(header.at(1)));
    }
    QHash<QString, QByteArray> blobs;
    const auto content = [&](const QString& id) -> const QByteArray& {
        if (!blobs.contains(id))
            blobs.insert(id, blob(id, state, token));
        return *blobs.find(id);
    };
    // A file git was stopped in the middle of writing holds the beginning of one side. With
    // "one\n" before and "one\ntwo\n" after, "one\nt" is accepted and "one!" is not. An empty file
    // is accepted as well, being the start of any content.
    const auto begins = [&](const QByteArray& bytes, const PathChange& change) {
        return content(change.before).startsWith(bytes) || content(change.after).startsWith(bytes);
    };
    // The working files as git would store them (through the path's clean filter and line-end conversion): one
    // git wrote whole holds the blob of either side even where the checked-out bytes differ from it.
    const QHash<QByteArray, QString> stored = storedIds(state, candidates, token);
    for (const QByteArray& path : candidates) {
        const PathChange& change = byPath.value(path);
        const QString entry = staged.value(path);
        // The index is judged first. An entry that matches neither side sends the path to others
        // without a look at the working file.
        bool written = entry == change.before || entry == change.after || begins(content(entry), change);
        const QFileInfo info(QDir(state.root).filePath(QString::fromUtf8(path)));
        // Tested before exists(), which follows a link and would report one with a missing target
        // as absent.
        if (written && info.isSymLink()) {
            // A link's blob is its target, as the link holds it.
            QByteArray target(4096, '\0');
            const ssize_t length = ::readlink(
                QFile::encodeName(info.filePath()).constData(), target.data(), static_cast<size_t>(target.size()));
            // readlink adds no terminating NUL and returns the length it wrote, so the buffer is
            // cut to that length before the comparison. A negative length is a failed read and
            // counts as not written by git.
            written = length >= 0 && begins(target.left(length), change);
        } else if (written && info.exists()) {
            const QString id = stored.value(path);
            QFile file(info.filePath());
            // The stored id settles files whose checked-out bytes differ from the blob, for
            // example by line ends. The byte comparison settles files that were cut short, whose
            // id matches neither side. A file that is missing skips both and keeps the verdict of
            // its index entry.
            written = (!id.isEmpty() && (id == change.before || id == change.after))
                || (info.isFile() && file.open(QIODevice::ReadOnly) && begins(file.readAll(), change));
        }
        if (written)
            interruption.written.append(path);
        else
            interruption.others.append(QString::fromUtf8(path));
    }
    // One path of the user's stops the whole replay, so no list of files to restore is left for a
    // caller to act on.
    if (!interruption.others.isEmpty())
        interruption.written.clear();
    return true;
}

// Hashes the working files in one run without storing them. Links and missing paths are left out,
// because hash-object would follow the first and fail on the second, spoiling the answers for the
// others.
QHash<QByteArray, QString> RebaseWriter::storedIds(
    const RepositorySnapshot& state, const QList<QByteArray>& paths, const CancellationToken& token) const
{
    QList<QByteArray> files;
    for (const QByteArray& path : paths) {
        const QFileInfo info(QDir(state.root).filePath(QString::fromUtf8(path)));
        if (info.isFile() && !info.isSymLink())
            files.append(path);
    }
    QHash<QByteArray, QString> stored;
    if (!files.isEmpty()) {
        QByteArray input;
        for (const QByteArray& path : files)
            input += path + '\n';
        const GitResult hashed = runner_.run(state.root,
            { QStringLiteral("hash-object"), QStringLiteral("--stdin-paths") }, token, { .standardInput = input });
        const QList<QByteArray> ids = hashed.standardOutput.split('\n');
        // The line feed after the last id leaves one extra part: two files give three parts. Fewer
        // means an incomplete answer, and then no ids are returned and sortWritten has just the
        // bytes to go by.
        if (hashed.exitCode == 0 && ids.size() > files.size()) {
            for (qsizetype i = 0; i < files.size(); ++i)
                stored.insert(files.at(i), QString::fromLatin1(ids.at(i).trimmed()));
        }
    }
    return stored;
}

QByteArray RebaseWriter::blob(const QString& id, const RepositorySnapshot& state, const CancellationToken& token) const
{
    // An empty id stands for a path that does not exist on that side, whose content is taken as
    // empty.
    if (id.isEmpty())
        return {};
    const GitResult read = runner_.run(state.root, { QStringLiteral("cat-file"), QStringLiteral("blob"), id }, token);
    return read.exitCode == 0 ? read.standardOutput : QByteArray();
}

// Restores index and working files to HEAD for the given paths. Returns nothing on success,
// otherwise the result of the git run that failed, or a made-up result with exit code 1 when the
// failure was not git's. A failure can come after some paths were already restored.
std::optional<GitResult> RebaseWriter::putBack(
    const QList<QByteArray>& paths, const RepositorySnapshot& state, const CancellationToken& token) const
{
    QStringList inHead;
    QStringList notInHead;
    QByteArray input;
    for (const QByteArray& path : paths)
        input += "HEAD:" + path + '\n';
    const GitResult found
        = runner_.run(state.root, { QStringLiteral("cat-file"), QStringLiteral("--batch-check=%(objectname)") }, token,
            { .standardInput = input });
    const QList<QByteArray> lines = found.standardOutput.split('\n');
    // A run that succeeded but answered for too few paths has no failing result to hand on, so one
    // is made.
    if (found.exitCode != 0 || lines.size() < paths.size())
        return found.exitCode != 0 ? found : GitResult { .exitCode = 1 };
    // Paths HEAD has can be checked out from it. Those it lacks were added by the step and have to
    // be deleted, because a checkout of an unknown path fails for the whole list.
    for (qsizetype i = 0; i < paths.size(); ++i)
        (lines.at(i).endsWith(" missing") ? notInHead : inHead).append(QString::fromUtf8(paths.at(i)));
    if (!inHead.isEmpty()) {
        // Naming HEAD makes checkout write the index as well as the working file, so neither keeps
        // part of the step.
        const GitResult checkedOut = runner_.run(state.root,
            QStringList {
                QStringLiteral("checkout"), QStringLiteral("--quiet"), QStringLiteral("HEAD"), QStringLiteral("--") }
                + inHead,
            token);
        if (checkedOut.exitCode != 0)
            return checkedOut;
    }
    if (!notInHead.isEmpty()) {
        // --cached takes the paths out of the index alone, and --ignore-unmatch accepts those that
        // never got there. The files on disk are removed one by one below, where a failure can
        // name its file.
        const GitResult removed = runner_.run(state.root,
            QStringList { QStringLiteral("rm"), QStringLiteral("--cached"), QStringLiteral("--quiet"),
                QStringLiteral("--ignore-unmatch"), QStringLiteral("--") }
                + notInHead,
            token);
        if (removed.exitCode != 0)
            return removed;
        for (const QString& path : notInHead) {
            const QString file = QDir(state.root).filePath(path);
            if (QFile handle(file); QFileInfo(file).isFile() && !handle.remove())
                return GitResult { .exitCode = 1,
                    .standardError
                    = (QStringLiteral("Could not remove ") + file + QStringLiteral(": ") + handle.errorString())
                          .toUtf8() };
        }
    }
    return std::nullopt;
}

bool RebaseWriter::replay(const RepositorySnapshot& state)
{
    const QString todoPath = rebaseStateFile(state, QStringLiteral("git-rebase-todo"));
    const QString donePath = rebaseStateFile(state, QStringLiteral("done"));
    const std::optional<QString> todo = QFile::exists(todoPath) ? readUtf8(todoPath) : std::optional(QString());
    const std::optional<QString> done = readUtf8(donePath);
    if (!todo || !done)
        return false;
    const Domain::RewriteTodo::Replay replayed = Domain::RewriteTodo::replayLast(*todo, *done);
    // The todo first: a stop between the two leaves the step in both lists, to be applied once.
    return replaceUtf8(todoPath, replayed.todo) && replaceUtf8(donePath, replayed.done)
        && replaceUtf8(rebaseStateFile(state, QStringLiteral("msgnum")), QString::number(replayed.linesDone) + u'\n');
}

// Gives the commits the finished branch has to account for. The recorded plan is used when its
// header names this rebase; a rebase started elsewhere has none, and then the steps git listed
// before the command ran are taken.
QStringList RebaseWriter::plannedCommits(const RebaseStateCheck& check, const RepositorySnapshot& state) const
{
    QStringList planned;
    if (const std::optional<QString> text = readUtf8(plannedFile(state))) {
        QStringList lines = text->split(u'\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty() && lines.takeFirst() == planHeader(check.onto, check.origHead))
            return lines;
    }
    if (!check.stopBefore)
        return planned;
    const QList<Domain::RebaseCommit> steps = check.stopBefore->done + check.stopBefore->todo;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (check.skips && i + 1 == check.stopBefore->done.size())
            continue;
        if (isCommitVerb(steps.at(i).action))
            planned.append(steps.at(i).id);
    }
    return planned;
}

// Maps each commit to an id of its change, which stays the same when a rebase moves the change to
// other line numbers. If the diff run fails the map is empty, which differs from an entry with
// empty text: that one marks a commit without changes.
QHash<QString, QString> RebaseWriter::patchIds(
    const QStringList& commits, const RepositorySnapshot& state, const CancellationToken& token) const
{
    QHash<QString, QString> ids;
    if (commits.isEmpty())
        return ids;
    // Zero context lines keep a changed neighbouring line on the new base from altering the id.
    // stagedPatchId and rangePatchId use the same diff options, and the three have to stay alike
    // for their ids to be comparable.
    const GitResult diffs = runner_.run(state.root,
        { QStringLiteral("diff-tree"), QStringLiteral("--stdin"), QStringLiteral("-p"), QStringLiteral("-U0"),
            QStringLiteral("--no-renames"), QStringLiteral("--no-ext-diff"), QStringLiteral("--root") },
        token, { .standardInput = commits.join(u'\n').toUtf8() + '\n' });
    if (diffs.exitCode != 0)
        return ids;
    for (const auto& [patch, commit] : patchIdLines(diffs.standardOutput, state, token))
        ids.insert(commit, patch);
    // A commit that changes nothing has no patch id: the empty text stands for it.
    for (const QString& commit : commits) {
        if (!ids.contains(commit))
            ids.insert(commit, QString());
    }
    return ids;
}

QList<std::pair<QString, QString>> RebaseWriter::patchIdLines(
    const QByteArray& patches, const RepositorySnapshot& state, const CancellationToken& token) const
{
    QList<std::pair<QString, QString>> lines;
    if (patches.isEmpty())
        return lines;
    const GitResult ids = runner_.run(
        state.root, { QStringLiteral("patch-id"), QStringLiteral("--stable") }, token, { .standardInput = patches });
    if (ids.exitCode != 0)
        return lines;
    for (const QByteArray& line : ids.standardOutput.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        // A line holds the patch id and then the commit it belongs to. The empty part after the
        // last line feed has one field and is dropped.
        if (fields.size() == 2)
            lines.append({ QString::fromLatin1(fields.at(0)), QString::fromLatin1(fields.at(1)) });
    }
    return lines;
}

// The id of the change between base and the index, or empty text when nothing is staged against
// it. The diff names no commit, so just the patch id of the first line is used.
QString RebaseWriter::stagedPatchId(
    const QString& base, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const GitResult diff = runner_.run(state.root,
        { QStringLiteral("diff-index"), QStringLiteral("--cached"), QStringLiteral("-p"), QStringLiteral("-U0"),
            QStringLiteral("--no-renames"), QStringLiteral("--no-ext-diff"), base, QStringLiteral("--") },
        token);
    const QList<std::pair<QString, QString>> lines = patchIdLines(diff.standardOutput, state, token);
    return lines.isEmpty() ? QString() : lines.first().first;
}

// The id of the change from one commit to another taken as a whole, used for a group of folded
// commits where the ids of the single commits would not add up.
QString RebaseWriter::rangePatchId(
    const QString& from, const QString& to, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const GitResult diff = runner_.run(state.root,
        { QStringLiteral("diff-tree"), QStringLiteral("-p"), QStringLiteral("-U0"), QStringLiteral("--no-renames"),
            QStringLiteral("--no-ext-diff"), from, to },
        token);
    const QList<std::pair<QString, QString>> lines = patchIdLines(diff.standardOutput, state, token);
    return lines.isEmpty() ? QString() : lines.first().first;
}

namespace {

// The record of the steps the user resolved at a stop: for each, the stopped commit, the patch id of what the
// user staged there ("-" for no change) and the message confirmed, as hexadecimal UTF-8; one step a line.
QString resolvedFile(const RepositorySnapshot& state)
{
    return QDir(RebaseWriter::planFolder(state)).filePath(QStringLiteral("resolved"));
}

// What the user confirmed at a stop; it takes the place of the original commit's change and
// message when the finished branch is judged.
struct Resolved {
    QString patch;
    QString message;
};

QHash<QString, Resolved> readResolved(const RepositorySnapshot& state)
{
    QHash<QString, Resolved> resolved;
    for (const QString& line : readUtf8(resolvedFile(state)).value_or(QString()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ');
        // The split keeps empty parts, so a record with an empty message still has three fields.
        // Hexadecimal text holds no spaces or line feeds, which is why a message of several lines
        // fits into one field.
        if (fields.size() != 3)
            continue;
        // A later record for the same commit replaces the earlier one, so a step resolved a second
        // time counts as last confirmed.
        resolved.insert(fields.at(0),
            Resolved { .patch = fields.at(1) == u"-" ? QString() : fields.at(1),
                .message = QString::fromUtf8(QByteArray::fromHex(fields.at(2).toLatin1())) });
    }
    return resolved;
}

// A message as git's strip cleanup leaves it: white space at line ends and blank lines at either end removed,
// runs of blank lines made one.
QString cleanedMessage(const QString& message)
{
    QStringList lines;
    for (const QString& line : QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        const QString trimmed = line.left(Domain::TextEnds::trimmedEnd(line));
        // "Fix \r\n\r\n\r\nBody\n\n" becomes "Fix\n\nBody": the second blank line is dropped here
        // because the last kept line is blank already, and the blank one at the end is removed by
        // the loop below.
        if (trimmed.isEmpty() && (lines.isEmpty() || lines.last().isEmpty()))
            continue;
        lines.append(trimmed);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

// The full message of each commit, by id.
QHash<QString, QString> messagesOf(const WriteCommandRunner& runner, const QStringList& commits,
    const RepositorySnapshot& state, const CancellationToken& token)
{
    QHash<QString, QString> messages;
    if (commits.isEmpty())
        return messages;
    // Messages are separated by a NUL, since they may contain any number of line feeds. The
    // encoding is set for this run so that the bytes can be decoded as UTF-8 whatever the user
    // configured.
    const GitResult listed = runner.run(state.root,
        { QStringLiteral("-c"), QStringLiteral("i18n.logOutputEncoding=UTF-8"), QStringLiteral("rev-list"),
            QStringLiteral("--no-walk=unsorted"), QStringLiteral("--format=%H%n%B%x00"), QStringLiteral("--stdin") },
        token, { .standardInput = commits.join(u'\n').toUtf8() + '\n' });
    if (listed.exitCode != 0)
        return messages;
    for (const QByteArray& record : listed.standardOutput.split('\0')) {
        // "commit <id>\n<id>\n<message>"
        QByteArray text = record;
        // The line feed that ends one record comes after its NUL and so opens the next part.
        while (text.startsWith('\n'))
            text.remove(0, 1);
        const QList<QByteArray> head = text.split('\n');
        if (head.size() < 2 || !head.at(0).startsWith("commit "))
            continue;
        // Finds the second line feed. In "commit a\na\nFix\n" they stand at 8 and 10, so the
        // message starts at 11.
        const qsizetype body = text.indexOf('\n', text.indexOf('\n') + 1);
        messages.insert(
            QString::fromLatin1(head.at(1)), QString::fromUtf8(body < 0 ? QByteArray() : text.mid(body + 1)));
    }
    return messages;
}

} // namespace

// Notes what the user settled at this stop, so that the finished branch is compared with that and
// not with the original commit. It has to run before the continue, because afterwards the staged
// changes are committed and can no longer be told apart.
void RebaseWriter::recordResolved(
    const RepositorySnapshot& state, const QString& message, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    // The stopped commit git recorded comes first, with the current step's id as the substitute.
    // With neither, nothing is recorded.
    const std::optional<QString> named
        = rebase.stopped ? rebase.stopped : (rebase.current() ? std::optional(rebase.current()->id) : std::nullopt);
    const std::optional<QString> commit
        = named ? runner_.resolve(state.root, *named + QStringLiteral("^{commit}"), token) : std::nullopt;
    // A rebase started elsewhere has no plan folder yet: the record starts one.
    if (!commit || !QDir().mkpath(planFolder(state)))
        return;
    // At an edit stop git has committed the step already: what the user keeps is that commit and what is staged
    // on it, against the commit before.
    static const QString emptyTree = QStringLiteral("4b825dc642cb6eb9a060e54bf8d69288fbee4904");
    // When HEAD is a root commit it has no parent to resolve, and the empty tree takes the
    // parent's place, so the whole commit counts as the change.
    const QString base = rebase.stoppedForEdit
        ? runner_.resolve(state.root, QStringLiteral("HEAD^{commit}^"), token).value_or(emptyTree)
        : QStringLiteral("HEAD");
    const QString patch = stagedPatchId(base, state, token);
    QString text = readUtf8(resolvedFile(state)).value_or(QString());
    // Appended to the records of earlier stops. The message is cleaned before it is stored, and
    // "-" fills the field of an empty patch id so that the line keeps its three fields.
    text += *commit + u' ' + (patch.isEmpty() ? QStringLiteral("-") : patch) + u' '
        + QString::fromLatin1(cleanedMessage(message).toUtf8().toHex()) + u'\n';
    writeUtf8(resolvedFile(state), text);
}

QStringList RebaseWriter::missingFromPlan(
    const RebaseStateCheck& check, const RepositorySnapshot& after, const CancellationToken& token) const
{
    // A rewrite: its own todo, one commit for each group of a kept commit and the folds after it, with the group's
    // planned message (or its first commit's) and the change of the group's commits together.
    const QString rewriteTodo = QDir(planFolder(after)).filePath(QStringLiteral("todo"));
    if (const std::optional<QString> todo = readUtf8(rewriteTodo); todo
        && readUtf8(plannedFile(after)).value_or(QString()).section(u'\n', 0, 0)
            == planHeader(check.onto, check.origHead))
        return missingFromRewrite(check, after, *todo, token);
    return missingFromRebase(check, after, token);
}

QList<RebaseWriter::RewriteGroup> RebaseWriter::rewriteGroups(
    const QString& todo, const RepositorySnapshot& after, const CancellationToken& token) const
{
    QList<RewriteGroup> groups;
    for (const QString& untrimmed : todo.split(u'\n')) {
        const QString line = untrimmed.trimmed();
        if (const std::optional<QString> file = Domain::RewriteTodo::amendMessageFile(line)) {
            if (!groups.isEmpty())
                groups.last().messageFile = file;
            continue;
        }
        const QList<Domain::RewriteTodo::Entry> entries = Domain::RewriteTodo::commits(line);
        // Blank lines, comments and commands without a commit do not change the grouping.
        if (entries.size() != 1)
            continue;
        const Domain::RewriteTodo::Entry& entry = entries.first();
        const QString id
            = runner_.resolve(after.root, entry.id + QStringLiteral("^{commit}"), token).value_or(entry.id);
        if (isFoldVerb(entry.verb) && !groups.isEmpty())
            groups.last().folded.append(id);
        else if (entry.verb == u"pick" || entry.verb == u"reword" || entry.verb == u"edit")
            groups.append(RewriteGroup { .id = id, .folded = {}, .messageFile = std::nullopt });
    }
    return groups;
}

QStringList RebaseWriter::missingFromRewrite(const RebaseStateCheck& check, const RepositorySnapshot& after,
    const QString& todo, const CancellationToken& token) const
{
    const QString range = check.onto.isEmpty() ? QStringLiteral("HEAD") : check.onto + QStringLiteral("..HEAD");
    const QHash<QString, Resolved> resolved = readResolved(after);
    const QList<RewriteGroup> groups = rewriteGroups(todo, after, token);
    const GitResult listed = runner_.run(after.root,
        { QStringLiteral("rev-list"), QStringLiteral("--reverse"), QStringLiteral("--first-parent"), range,
            QStringLiteral("--") },
        token);
    const QStringList made = QString::fromUtf8(listed.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    QStringList missing;
    // With different counts the pairs would be wrong from some point on, so every group is
    // reported instead of guessing which one is absent.
    if (listed.exitCode != 0 || made.size() != groups.size()) {
        for (const RewriteGroup& group : groups)
            missing.append(Domain::GitObjectId::shortId(group.id, 7));
        return missing;
    }
    QStringList originals;
    for (const RewriteGroup& group : groups)
        originals << group.id << group.folded;
    const QHash<QString, QString> madePatches = patchIds(made, after, token);
    const QHash<QString, QString> originalPatches = patchIds(originals, after, token);
    const QHash<QString, QString> originalMessages = messagesOf(runner_, originals, after, token);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const RewriteGroup& group = groups.at(i);
        const QString name = Domain::GitObjectId::shortId(group.id, 7);
        const GitResult object
            = runner_.run(after.root, { QStringLiteral("cat-file"), QStringLiteral("commit"), made.at(i) }, token);
        const QByteArray message = object.standardOutput.mid(object.standardOutput.indexOf("\n\n") + 2);
        // A planned message is compared byte for byte with the file it came from. Without one, the
        // commit's message may have passed through git's cleanup, so both sides are cleaned before
        // they are compared.
        if (group.messageFile) {
            const std::optional<QString> planned = readUtf8(*group.messageFile);
            if (!planned || object.exitCode != 0 || message != planned->toUtf8())
                missing.append(name + QStringLiteral("'s message"));
        } else {
            const QString planned
                = resolved.contains(group.id) ? resolved.value(group.id).message : originalMessages.value(group.id);
            if (object.exitCode != 0 || cleanedMessage(QString::fromUtf8(message)) != cleanedMessage(planned))
                missing.append(name + QStringLiteral("'s message"));
        }
        // The change the group's commit must hold: a single commit's own, or what the user staged at its stop;
        // for folds of consecutive commits, the change from before the first to the last.
        std::optional<QString> expected;
        const QStringList members = QStringList { group.id } + group.folded;
        // If the user resolved any member of a fold, the combined change is no longer known from
        // the originals. expected then stays unset and only the message is judged.
        const bool anyResolved
            = std::any_of(members.begin(), members.end(), [&](const QString& id) { return resolved.contains(id); });
        if (group.folded.isEmpty()) {
            expected = resolved.contains(group.id) ? resolved.value(group.id).patch : originalPatches.value(group.id);
        } else if (!anyResolved) {
            // The range from the first member's parent to the last member equals the group's
            // change only if each member is the child of the one before. With a commit of another
            // group between them, the range would include that commit's change too.
            bool consecutive = true;
            for (qsizetype k = 1; k < members.size() && consecutive; ++k)
                consecutive
                    = runner_.resolve(after.root, members.at(k) + QStringLiteral("^"), token) == members.at(k - 1);
            const std::optional<QString> parent = runner_.resolve(after.root, group.id + QStringLiteral("^"), token);
            if (consecutive && parent)
                expected = rangePatchId(*parent, members.last(), after, token);
        }
        // An unset expectation skips the test. An empty one does not: it demands that the commit
        // made here change nothing.
        if (expected && madePatches.value(made.at(i)) != *expected)
            missing.append(name + QStringLiteral("'s change"));
    }
    return missing;
}

// Looks for a counterpart of each planned commit on the new branch, by author, message and change.
// Positions cannot be used as in a rewrite, because git may drop commits whose changes the new
// base already holds.
QStringList RebaseWriter::missingFromRebase(
    const RebaseStateCheck& check, const RepositorySnapshot& after, const CancellationToken& token) const
{
    const QString range = check.onto.isEmpty() ? QStringLiteral("HEAD") : check.onto + QStringLiteral("..HEAD");
    const QHash<QString, Resolved> resolved = readResolved(after);
    // A rebase: every planned commit is the source of a commit on the new branch with the same author, message and
    // change (or the change and the message the user confirmed at its stop), or the branch already held its
    // changes, as when git drops a commit that became empty.
    const QStringList planned = plannedCommits(check, after);
    if (planned.isEmpty())
        return {};
    // The unit separator between name, e-mail and date keeps the three apart within one line.
    const QString keyFormat = QStringLiteral("--format=%an%x1f%ae%x1f%ad");
    const GitResult plannedKeys = runner_.run(after.root,
        { QStringLiteral("rev-list"), QStringLiteral("--no-walk=unsorted"), QStringLiteral("--date=raw"), keyFormat,
            QStringLiteral("--stdin") },
        token, { .standardInput = planned.join(u'\n').toUtf8() + '\n' });
    const GitResult madeList = runner_.run(after.root,
        { QStringLiteral("rev-list"), QStringLiteral("--reverse"), QStringLiteral("--no-merges"), range,
            QStringLiteral("--") },
        token);
    const QStringList made = QString::fromUtf8(madeList.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    const GitResult madeKeys = runner_.run(after.root,
        { QStringLiteral("rev-list"), QStringLiteral("--no-walk=unsorted"), QStringLiteral("--date=raw"), keyFormat,
            QStringLiteral("--stdin") },
        token, { .standardInput = made.join(u'\n').toUtf8() + '\n' });
    const QStringList wanted = authorKeys(plannedKeys.standardOutput);
    const QStringList madeAuthors = authorKeys(madeKeys.standardOutput);
    QStringList missing;
    // If a list could not be read or does not match its commits one to one, all planned commits
    // are reported, so a failed check does not pass for success. No commits made at all is
    // allowed, since the base may hold every change.
    if (plannedKeys.exitCode != 0 || madeList.exitCode != 0 || wanted.size() != planned.size()
        || (!made.isEmpty() && (madeKeys.exitCode != 0 || madeAuthors.size() != made.size()))) {
        for (const QString& id : planned)
            missing.append(Domain::GitObjectId::shortId(id, 7));
        return missing;
    }
    const QHash<QString, QString> plannedPatches = patchIds(planned, after, token);
    const QHash<QString, QString> madePatches = patchIds(made, after, token);
    const QHash<QString, QString> plannedMessages = messagesOf(runner_, planned, after, token);
    const QHash<QString, QString> madeMessages = messagesOf(runner_, made, after, token);
    // Marks commits already paired, so that two planned commits with equal author, message and
    // change need two commits on the branch.
    QList<bool> used(made.size(), false);
    // Returns the position of the first unpaired commit by the same author that agrees in the
    // properties asked for, or -1. The record of a resolved stop replaces the original's change
    // and message.
    const auto find = [&](qsizetype i, bool sameChange, bool sameMessage) -> qsizetype {
        const QString& id = planned.at(i);
        const QString patch = resolved.contains(id) ? resolved.value(id).patch : plannedPatches.value(id);
        const QString message
            = cleanedMessage(resolved.contains(id) ? resolved.value(id).message : plannedMessages.value(id));
        for (qsizetype m = 0; m < made.size(); ++m) {
            if (used.at(m) || madeAuthors.at(m) != wanted.at(i))
                continue;
            if (sameChange && madePatches.value(made.at(m)) != patch)
                continue;
            if (sameMessage && cleanedMessage(madeMessages.value(made.at(m))) != message)
                continue;
            return m;
        }
        return -1;
    };
    QList<bool> matched(planned.size(), false);
    // Complete matches are paired first for the whole plan. Otherwise a commit that matches only
    // by message could take the counterpart that a later planned commit matches completely.
    for (qsizetype i = 0; i < planned.size(); ++i) {
        if (const qsizetype m = find(i, true, true); m >= 0) {
            used[m] = true;
            matched[i] = true;
        }
    }
    for (qsizetype i = 0; i < planned.size(); ++i) {
        if (matched.at(i))
            continue;
        const QString name = Domain::GitObjectId::shortId(planned.at(i), 7);
        // The rest is tried by message alone, then by change alone, and the report names the part
        // that differs. A commit with neither match is reported as missing unless HEAD already
        // holds its result.
        if (const qsizetype m = find(i, false, true); m >= 0) {
            used[m] = true;
            missing.append(name + QStringLiteral("'s change"));
        } else if (const qsizetype n = find(i, true, false); n >= 0) {
            used[n] = true;
            missing.append(name + QStringLiteral("'s message"));
        } else if (!heldByHead(planned.at(i), after, token)) {
            missing.append(name);
        }
    }
    return missing;
}

// The cleanup runs when command returns or throws. By then the verification inside run has read
// the plan files, so they must not be removed any earlier.
GitWriteResult RebaseWriter::cleaningUp(const RepositorySnapshot& state, const std::function<GitWriteResult()>& command)
{
    const PlanFolderCleanup cleanup(state);
    return command();
}

// Runs one git command under a time limit and decides the outcome from a new snapshot. check
// describes the rebase as it was before the command; target and refusal are texts for the message.
// The caller wraps this in cleaningUp, which removes the plan folder once the rebase is over.
GitWriteResult RebaseWriter::run(const QStringList& arguments, const RebaseStateCheck& check,
    const RepositorySnapshot& state, const QString& target, const QString& refusal, const CancellationToken& token,
    const std::optional<GitEnvironment>& environment) const
{
    // Set up before git starts and passed on by address, so it has to live until the operation,
    // verification included, has returned.
    const StoppedWriteLock lock(left(state));
    const PresetRunOptions options {
        .extraEnvironment = environment.value_or(rebaseEnvironment()),
        .pathspecMagic = true,
    };
    return VerifiedGitOperation::run({
        .run
        = [&](const CancellationToken& stepToken) { return runner_.run(state.root, arguments, stepToken, options); },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                // The repository is read again because an exit code does not tell whether git
                // stopped at a conflict, was killed or finished. The verification has its own
                // token and time limit, apart from those of the command.
                const RepositorySnapshot after = snapshots_->read(state.root, verificationToken);
                // Completed only when git says so: a rebase git gave up on (its branch moved under it, say) can leave
                // the branch at a commit that holds the onto commit but not the branch's own commits.
                bool ontoReached = false;
                if (after.head && result && result->exitCode == 0) {
                    // Without an onto commit, as in a rewrite from the root, there is nothing the
                    // branch must contain.
                    ontoReached = check.onto.isEmpty()
                        || runner_
                                .run(state.root,
                                    { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), check.onto,
                                        *after.head },
                                    verificationToken)
                                .exitCode
                            == 0;
                }
                const bool stopped = failure != nullptr || !result;
                GitWriteResult judged
                    = check.judge(after, ontoReached, GitOutputText::details(result), stopped, target, refusal);
                if (judged.outcome == GitWriteOutcome::Succeeded) {
                    // Success from the check says that the branch moved; this makes sure that no
                    // planned commit was lost on the way. Any shortfall lowers the outcome to
                    // Uncertain and lists what is missing.
                    if (const QStringList missing = missingFromPlan(check, after, verificationToken);
                        !missing.isEmpty()) {
                        judged.outcome = GitWriteOutcome::Uncertain;
                        judged.message = RebaseOutcomeText::planIncomplete(missing);
                    } else {
                        QStringList leftOut = leftOutCommits(state, planHeader(check.onto, check.origHead));
                        // The commit skipped by this very command is not in the file yet, because
                        // skip() writes it there only when the rebase stops again.
                        if (const std::optional<QString> commit = skippedCommit(check))
                            leftOut.append(*commit);
                        judged.message = Domain::RebaseText::rebasedLeavingOut(judged.message, leftOut);
                    }
                } else if (after.rebase && after.branch && after.head == check.origHead) {
                    // HEAD is on the branch at its original commit while rebase state exists: git
                    // had not begun to move anything. This is tested before the finished case
                    // below, which also has HEAD on the branch.
                    judged.message = RebaseOutcomeText::notBegun(*after.branch);
                } else if (const QStringList blocking = overwritten(result); after.rebase && !blocking.isEmpty()) {
                    judged.message = RebaseOutcomeText::stepBlocked(blocking);
                } else if (after.rebase && after.branch && after.rebase->todo.isEmpty()) {
                    // Git moved the branch to the rebased commits and put HEAD back on it, and was stopped before
                    // it removed its state files.
                    judged.message = RebaseOutcomeText::finishedNotCleared(*after.branch);
                } else if (after.rebase && check.isThisRebase(after.rebase) && !check.isUnchanged(after)) {
                    const QString step = Domain::RebaseText::step(after.rebase->step(), after.rebase->total());
                    const std::optional<Interruption> interrupted = interruptedStep(after, verificationToken);
                    // Changes beside the interrupted step leave the message of the check in place,
                    // since this text is meant for a step that can simply be applied again.
                    if (interrupted && interrupted->others.isEmpty())
                        judged.message = RebaseOutcomeText::interruptedAt(step);
                    else if (!interrupted && judged.outcome == GitWriteOutcome::NeedsResolution && result
                        && result->endedBySignal() && !after.rebase->stoppedForEdit
                        && std::none_of(after.files.begin(), after.files.end(),
                            [](const Domain::FileStatus& file) { return file.isConflict; }))
                        // Killed between steps, with the last one whole: nothing stopped it that needs review.
                        judged.message = RebaseOutcomeText::interruptedAfter(step);
                }
                return judged;
            },
        .fallback =
            [](const std::optional<GitResult>& result, const std::exception_ptr&) {
                // Without a verified state neither success nor failure can be claimed, so the
                // outcome is Uncertain and git's own output is kept as details.
                return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                    .message = RebaseOutcomeText::unverified(),
                    .details = GitOutputText::details(result) };
            },
        .timeLimit = Domain::OperationTimeLimit::of(state, gitLimit),
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

// Amends HEAD during a stopped rebase and returns git's result without judging it, so the caller
// must look at the exit code. input, when given, becomes git's standard input, which "--file=-"
// reads.
GitResult RebaseWriter::amend(const QStringList& extra, const std::optional<QByteArray>& input,
    const RepositorySnapshot& state, const CancellationToken& token) const
{
    const StoppedWriteLock lock(left(state));
    // Declared after the lock whose address it is given, so it is destroyed before it.
    const StoppedLockRelease release(&lock, token);
    return runner_.run(state.root, QStringList { QStringLiteral("commit"), QStringLiteral("--amend") } + extra, token,
        { .standardInput = input, .extraEnvironment = rebaseEnvironment(), .pathspecMagic = true });
}

// Rebases the branch onto the requested commit. Nothing is written until the request has proved
// feasible and the list of commits to replay is known.
GitWriteResult RebaseWriter::start(
    const Domain::RebaseRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString branch = state.branch.value_or(QString());
    const GitResult contained = runner_.run(state.root,
        { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), request.ontoHead,
            state.head.value_or(QString()) },
        token);
    // Exit 0 means that the branch already contains the onto commit and there is nothing to do.
    // Exit 1 means it does not, and the rebase goes on. Any other code is an error, such as an
    // unknown commit.
    if (contained.exitCode == 0)
        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
            .message = RebaseOutcomeText::alreadyContains(branch, request.ontoName) };
    if (contained.exitCode != 1)
        return GitWriteResult::rejected(RebaseOutcomeText::ontoMissing());

    const RebaseStateCheck check {
        .branch = branch,
        .onto = request.ontoHead,
        .origHead = state.head.value_or(QString()),
        .headBefore = state.head,
    };
    // The plan: the commits git lists to replay, recorded before it starts so that the end is judged by them.
    const GitResult planned = runner_.run(state.root,
        { QStringLiteral("rev-list"), QStringLiteral("--reverse"), QStringLiteral("--topo-order"),
            QStringLiteral("--no-merges"), QStringLiteral("--cherry-pick"), QStringLiteral("--right-only"),
            request.ontoHead + QStringLiteral("...") + check.origHead, QStringLiteral("--") },
        token);
    if (planned.exitCode != 0)
        return GitWriteResult::rejected(RebaseOutcomeText::notStarted(), GitOutputText::details(planned));
    return cleaningUp(state, [&] {
        const QString folder = planFolder(state);
        if (!QDir().mkpath(folder))
            throw Domain::IOException(QStringLiteral("Could not create ") + folder);
        // A rewrite's todo from an earlier plan would make this rebase read as one.
        QFile::remove(QDir(folder).filePath(QStringLiteral("todo")));
        // Removes the skips of an earlier rebase, so that the end of this one does not name them.
        QFile::remove(leftOutFile(state));
        writeUtf8(plannedFile(state),
            planHeader(check.onto, check.origHead) + u'\n' + QString::fromUtf8(planned.standardOutput));
        // The --no- options override what the user may have configured. An automatic stash, a
        // reordering by autosquash or other branches moved along would all be effects that the
        // plan and the verification do not cover.
        return run({ QStringLiteral("-c"), QStringLiteral("i18n.logOutputEncoding=UTF-8"), QStringLiteral("rebase"),
                       QStringLiteral("--merge"), QStringLiteral("--no-rebase-merges"),
                       QStringLiteral("--no-autostash"), QStringLiteral("--no-autosquash"),
                       QStringLiteral("--no-update-refs"), QStringLiteral("--no-rerere-autoupdate"), request.ontoHead },
            check, state, request.ontoName, RebaseOutcomeText::notStarted(), token);
    });
}

GitWriteResult RebaseWriter::rewrite(
    const Domain::RewriteRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    // The plan must list exactly the branch's own commits, before any file is written.
    const GitResult listed = runner_.run(state.root,
        { QStringLiteral("rev-list"), request.base ? *request.base + QStringLiteral("..HEAD") : QStringLiteral("HEAD"),
            QStringLiteral("--") },
        token);
    QSet<QString> commits;
    for (const QString& line : QString::fromUtf8(listed.standardOutput).split(u'\n')) {
        if (const QString id = line.trimmed(); !id.isEmpty())
            commits.insert(id);
    }
    QSet<QString> planned;
    for (const Domain::RewriteStep& step : request.steps)
        planned.insert(step.id);
    // Compared as sets, so a new order is allowed while an id too many or too few is refused. That
    // happens when the branch got another commit after the plan was drawn up.
    if (listed.exitCode != 0 || commits != planned)
        return GitWriteResult::rejected(RebaseOutcomeText::planStale());

    const QString branch = state.branch.value_or(QString());
    const QString folder = planFolder(state);
    return cleaningUp(state, [&] {
        if (!QDir().mkpath(folder))
            throw Domain::IOException(QStringLiteral("Could not create ") + folder);
        const Domain::RewriteScript script = Domain::RewriteTodo::forPlan(request.steps, folder);
        for (qsizetype i = 0; i < script.messages.size(); ++i) {
            token.throwIfCancellationRequested();
            writeUtf8(QDir(folder).filePath(QString::number(i + 1) + QStringLiteral(".txt")),
                oneTrailingLineFeed(script.messages.at(i)));
        }
        token.throwIfCancellationRequested();
        const QString todo = QDir(folder).filePath(QStringLiteral("todo"));
        writeUtf8(todo, script.todo);
        const std::optional<QString> base = request.base
            ? runner_.resolve(state.root, *request.base + QStringLiteral("^{commit}"), token)
            : std::optional(QString());
        writeUtf8(plannedFile(state),
            planHeader(base.value_or(request.base.value_or(QString())), state.head.value_or(QString())) + u'\n');

        const GitEnvironment environment = laidOver(
            rebaseEnvironment(), { { QStringLiteral("GIT_SEQUENCE_EDITOR"), Domain::RewriteTodo::editor(todo) } });
        const RebaseStateCheck check {
            .branch = branch,
            .onto = request.base.value_or(QString()),
            .origHead = state.head.value_or(QString()),
            .headBefore = state.head,
        };
        GitWriteResult result = run(
            { QStringLiteral("rebase"), QStringLiteral("--interactive"), QStringLiteral("--reschedule-failed-exec"),
                QStringLiteral("--no-autostash"), QStringLiteral("--no-autosquash"), QStringLiteral("--no-update-refs"),
                QStringLiteral("--no-rerere-autoupdate"), request.base ? *request.base : QStringLiteral("--root") },
            check, state, Domain::GitObjectId::shortId(request.base.value_or(QString()), 7),
            RebaseOutcomeText::notStarted(), token, environment);
        if (result.outcome == GitWriteOutcome::Succeeded)
            result.message = Domain::RewriteText::rewritten(branch);
        return result;
    });
}

// Continues with whatever message git has prepared. Used after a fold, where the message was
// settled by the amend or by git's own files.
GitWriteResult RebaseWriter::plainContinue(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    return cleaningUp(state, [&] {
        return run({ QStringLiteral("rebase"), QStringLiteral("--continue") }, RebaseStateCheck::of(state), state,
            rebase.ontoText(), RebaseOutcomeText::notContinued(), token);
    });
}

GitWriteResult RebaseWriter::continueWithMessage(
    const QString& message, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    // The strip cleanup deletes lines that begin with the comment character. With the usual '#', a
    // message line such as "#12 fixed" would vanish, so a character that begins no line of this
    // message is chosen.
    const std::optional<QString> comment = Domain::MessageLines::commentChar(message);
    // Every candidate starts a line: git would strip one of them as a comment.
    if (!comment)
        return GitWriteResult::rejected(RebaseOutcomeText::notContinued());
    return cleaningUp(state, [&] {
        return run({ QStringLiteral("-c"), QStringLiteral("core.commentChar=") + *comment, QStringLiteral("-c"),
                       QStringLiteral("commit.cleanup=strip"), QStringLiteral("rebase"), QStringLiteral("--continue") },
            RebaseStateCheck::of(state), state, rebase.ontoText(), RebaseOutcomeText::notContinued(), token);
    });
}

// Entry point for continuing. It first deals with a git that was killed, then with changes that
// are not staged, and hands an ordinary stop to resumeFrom. The order matters: an interrupted step
// leaves changes that would otherwise be taken for the user's.
GitWriteResult RebaseWriter::resume(
    const Domain::RebaseContinueRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase stop = state.rebase.value_or(RepositoryRebase());
    // HEAD still on the branch: git was stopped before it began the rebase, or after it finished it.
    if (state.branch && state.rebase)
        return onBranch(state, token);
    // A step git took off its todo list but never committed is applied again from its own commit, rather than
    // completed from what git had begun to write or passed over.
    if (const std::optional<Interruption> interrupted = interruptedStep(state, token)) {
        const QString step = Domain::RebaseText::step(stop.step(), stop.total());
        // Refused before anything is touched, because restoring files could overwrite the changes
        // named here.
        if (!interrupted->others.isEmpty())
            return GitWriteResult::rejected(RebaseOutcomeText::interruptedBeside(step, interrupted->others));
        if (const std::optional<GitResult> failed = putBack(interrupted->written, state, token)) {
            // Stopped while it put git's files back: the step is still the interrupted one.
            if (failed->endedBySignal() || token.isCancellationRequested())
                return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                    .message = RebaseOutcomeText::interruptedAt(step),
                    .details = GitOutputText::details(failed) };
            return GitWriteResult::rejected(RebaseOutcomeText::notContinued(), GitOutputText::details(failed));
        }
        // Follows putBack, so the step returns to the list once the tree is back at HEAD and can
        // be applied to it from the start.
        if (!replay(state))
            return GitWriteResult::rejected(RebaseOutcomeText::notContinued());
        return resumeFrom(request, snapshots_->read(state.root, token), token);
    }
    // Git continues only once every change is staged; an edit stop and a fold say so in their own words.
    if (!stop.stoppedForEdit && !stop.foldNotCommitted && hasChangesNotStaged(state))
        return GitWriteResult::rejected(RebaseOutcomeText::stopUnstaged());
    return resumeFrom(request, state, token);
}

GitWriteResult RebaseWriter::onBranch(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    const QString branch = state.branch.value_or(QString());
    // Steps left to do, or a HEAD still at the original commit, show that the rebase did not
    // finish. Quitting then would throw away its state without having rebased the branch.
    if (!rebase.todo.isEmpty() || state.head == rebase.origHead)
        return GitWriteResult::rejected(
            state.head == rebase.origHead ? RebaseOutcomeText::notBegun(branch) : RebaseOutcomeText::notContinued());
    // Git had moved the branch to the rebased commits and put HEAD back on it: only its state files are left. They
    // go, and the branch is judged by the plan.
    return cleaningUp(state, [&] {
        return run({ QStringLiteral("rebase"), QStringLiteral("--quit") }, RebaseStateCheck::of(state), state,
            rebase.ontoText(), RebaseOutcomeText::notContinued(), token);
    });
}

// Continues from a stop whose state is known to be whole. A fold that git could not commit is
// amended into the commit before it; any other stop takes the message of the request, amending
// HEAD first where that is needed.
GitWriteResult RebaseWriter::resumeFrom(
    const Domain::RebaseContinueRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    if (rebase.foldNotCommitted) {
        // Both refusals come before the amend below, so a plan that no longer fits leaves HEAD as
        // it is.
        if (rebase.foldPlanChanged)
            return GitWriteResult::rejected(RebaseOutcomeText::foldPlanChanged());
        if (rebase.foldRepeatsMessage)
            return GitWriteResult::rejected(RebaseOutcomeText::foldRepeatsMessage());
        if (hasChangesNotStaged(state))
            return GitWriteResult::rejected(RebaseOutcomeText::foldNeedsStaged());
        // A fold that was put back on the list with nothing staged needs no amend, as the continue
        // applies it. Otherwise --no-edit keeps the message of HEAD for a fold that was put back,
        // and the others take the message git prepared in its state folder.
        if (!rebase.foldPutBack || anyStaged(state)) {
            // Git did not commit the fold: the staged changes go into the commit before, as git would have folded
            // them.
            const QStringList extra = rebase.foldPutBack
                ? QStringList { QStringLiteral("--no-edit") }
                : QStringList { QStringLiteral("--cleanup=strip"),
                      QStringLiteral("--file=") + rebaseStateFile(state, QStringLiteral("message")) };
            const GitResult amended = amend(extra, std::nullopt, state, token);
            if (amended.exitCode != 0) {
                const QString details = GitOutputText::details(amended);
                // With signing turned on, this text from git points to a signature that could not
                // be made, which gets a message of its own. The result stays a rejection either
                // way.
                const bool unsigned_ = state.signing != Domain::CommitSigning::None
                    && details.contains(QLatin1String("failed to write commit object"));
                return GitWriteResult::rejected(unsigned_
                        ? Domain::CommitOutcomeText::notSigned(
                            QStringLiteral("commit"), state.signing, Domain::CommitOutcomeText::rebaseStopped())
                        : RebaseOutcomeText::notContinued(),
                    details);
            }
        }
        return plainContinue(state, token);
    }

    if (rebase.stoppedForEdit && hasChangesNotStaged(state))
        return GitWriteResult::rejected(RebaseOutcomeText::editStopUnstaged());
    // With this file present git amends HEAD itself at the continue and takes the staged changes
    // along, so they need no amend here.
    const bool gitAmends = QFile::exists(rebaseStateFile(state, QStringLiteral("amend")));
    if (rebase.rewords(request.message) || (rebase.stoppedForEdit && anyStaged(state) && !gitAmends)) {
        // The message goes in through standard input and is kept verbatim, so lines starting with
        // '#' survive. --allow-empty permits a commit that changes nothing against its parent.
        const GitResult amended = amend(
            { QStringLiteral("--allow-empty"), QStringLiteral("--cleanup=verbatim"), QStringLiteral("--file=-") },
            Domain::MessageLines::forGit(request.message).toUtf8(), state, token);
        if (amended.exitCode != 0)
            return GitWriteResult::rejected(RebaseOutcomeText::notContinued(), GitOutputText::details(amended));
        // The amend runs the repository's commit hooks, which can change files. Exit 1 means there
        // are now differences that are not staged, and git would not continue with those.
        const GitResult unstaged = runner_.run(state.root,
            { QStringLiteral("diff"), QStringLiteral("--quiet"), QStringLiteral("--ignore-submodules") }, token);
        if (unstaged.exitCode == 1)
            return GitWriteResult::rejected(RebaseOutcomeText::amendLeftUnstaged());
    }
    const QString message = oneTrailingLineFeed(request.message);
    // What git commits for this step is what the user staged at the stop (at an edit stop, with the commit git
    // made and the message given): the end is judged by it.
    if (rebase.stoppedForEdit || anyStaged(state))
        recordResolved(state, message, token);
    // Git takes the message for the commit it makes at the continue from this file, and the editor
    // that does nothing leaves it unchanged.
    writeUtf8(rebaseStateFile(state, QStringLiteral("message")), message);
    return continueWithMessage(message, state, token);
}

// Drops the commit the rebase stopped at and goes on. The commit is taken out of the recorded plan
// as well, since the end would otherwise report it as missing.
GitWriteResult RebaseWriter::skip(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    // For a fold that git put back on its list, skipping would not leave it out, so the request is
    // refused with the reason that applies.
    if (rebase.foldPutBack) {
        if (rebase.foldPlanChanged)
            return GitWriteResult::rejected(RebaseOutcomeText::foldPlanChanged());
        if (rebase.foldRepeatsMessage)
            return GitWriteResult::rejected(RebaseOutcomeText::foldRepeatsMessage());
        return GitWriteResult::rejected(RebaseOutcomeText::skipFoldsAgain());
    }
    RebaseStateCheck check = RebaseStateCheck::of(state);
    // Set before the run: plannedCommits then omits the current step, and skippedCommit names it
    // in the closing message.
    check.skips = true;
    // The skipped commit leaves the plan.
    if (const std::optional<QString> text = readUtf8(plannedFile(state)); text && rebase.current()) {
        QStringList lines = text->split(u'\n', Qt::SkipEmptyParts);
        const QString skipped = rebase.current()->id;
        // The first line is the header and is left alone; min covers an empty file. The comparison
        // is by prefix because the step's id may be abbreviated. An empty id is excluded, as every
        // line starts with it and the whole plan would go.
        lines.erase(std::remove_if(lines.begin() + std::min<qsizetype>(lines.size(), 1), lines.end(),
                        [&](const QString& id) { return !skipped.isEmpty() && id.startsWith(skipped); }),
            lines.end());
        writeUtf8(plannedFile(state), lines.join(u'\n') + u'\n');
    }
    return cleaningUp(state, [&] {
        GitWriteResult result = run({ QStringLiteral("rebase"), QStringLiteral("--skip") }, check, state,
            rebase.ontoText(), RebaseOutcomeText::notSkipped(), token);
        // The rebase went on without the commit and stopped again: the commit is named when the rebase ends.
        if (result.outcome == GitWriteOutcome::NeedsResolution && state.gitDirectory)
            if (const std::optional<QString> commit = skippedCommit(check)) {
                const QString header = planHeader(check.onto, check.origHead);
                // Read again and written back with the new commit at the end, so several skips in
                // one rebase add up. A list under another header counts as empty and is replaced.
                const QStringList before = leftOutCommits(state, header);
                if (QDir().mkpath(planFolder(state)))
                    replaceUtf8(leftOutFile(state), ((QStringList { header } + before) << *commit).join(u'\n') + u'\n');
            }
        return result;
    });
}

// Ends the rebase with git's --abort and reports success when a new snapshot shows the state the
// check expects, whatever git's exit code was. The comparison with the plan is not made, because
// no rebased commits are expected.
GitWriteResult RebaseWriter::abort(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RebaseStateCheck check = RebaseStateCheck::of(state);
    return cleaningUp(state, [&] {
        // An abort moves refs and writes state files too, so the same lock files can be left
        // behind if it is stopped.
        const StoppedWriteLock lock(left(state));
        const PresetRunOptions options { .extraEnvironment = rebaseEnvironment() };
        return VerifiedGitOperation::run({
            .run =
                [&](const CancellationToken& stepToken) {
                    return runner_.run(
                        state.root, { QStringLiteral("rebase"), QStringLiteral("--abort") }, stepToken, options);
                },
            .verify =
                [&](const std::optional<GitResult>& result, const std::exception_ptr&,
                    const CancellationToken& verificationToken) {
                    const RepositorySnapshot after = snapshots_->read(state.root, verificationToken);
                    if (check.isAborted(after))
                        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
                            .message = Domain::RebaseText::aborted(check.branch),
                            .details = GitOutputText::details(result) };
                    // A state that does not match is reported as uncertain and not as rejected,
                    // because git may have undone part of the rebase before it stopped.
                    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                        .message = RebaseOutcomeText::abortNotVerified(),
                        .details = GitOutputText::details(result) };
                },
            .fallback =
                [](const std::optional<GitResult>& result, const std::exception_ptr&) {
                    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                        .message = RebaseOutcomeText::unverified(),
                        .details = GitOutputText::details(result) };
                },
            .timeLimit = gitLimit,
            .verificationTimeLimit = verificationLimit,
            .token = token,
            .stoppedWriteLock = &lock,
        });
    });
}

} // namespace Orvo::Infrastructure
