#include "Infrastructure/Git/WriteGate/WorkingFiles.h"

#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure::WorkingFiles {

namespace {

QByteArray keyOf(const Domain::FileStatus& row)
{
    return row.path.bytes() + '\0' + QString(row.index).toUtf8() + QString(row.worktree).toUtf8();
}

QSet<QByteArray> changes(const QList<Domain::FileStatus>& rows)
{
    QSet<QByteArray> keys;
    for (const Domain::FileStatus& row : rows)
        keys.insert(keyOf(row));
    return keys;
}

// The paths whose row differs between the two statuses, each once: the fresh read's first, then the write state's.
QList<Domain::GitPath> differing(const QList<Domain::FileStatus>& state, const QList<Domain::FileStatus>& fresh)
{
    const QSet<QByteArray> before = changes(state);
    const QSet<QByteArray> after = changes(fresh);
    QList<Domain::GitPath> paths;
    QSet<QByteArray> named;
    const auto add = [&](const Domain::FileStatus& row, const QSet<QByteArray>& other) {
        if (!other.contains(keyOf(row)) && !named.contains(row.path.bytes())) {
            named.insert(row.path.bytes());
            paths.append(row.path);
        }
    };
    for (const Domain::FileStatus& row : fresh)
        add(row, before);
    for (const Domain::FileStatus& row : state)
        add(row, after);
    return paths;
}

QList<QByteArray> records(const QByteArray& output)
{
    QList<QByteArray> fields = output.split('\0');
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

// One side of a tree entry as diff-tree gives it: mode "000000" where the side has no entry.
struct Entry {
    QByteArray mode;
    QByteArray id;

    bool exists() const { return mode != "000000"; }
    bool isLink() const { return mode == "120000"; }
    bool isFile() const { return mode == "100644" || mode == "100755"; }
};

// What is at a path of the working tree, read without following a link.
struct Found {
    enum class Kind { Missing, File, Link, Other };
    Kind kind = Kind::Missing;
    bool executable = false;
    // The blob id git gives the content (a file's through the clean filters, a link's target); empty when unknown.
    QByteArray id;
};

// A path the target changes, adds or removes and the user had not changed.
struct Candidate {
    QByteArray path;
    Entry head;
    Entry target;
    Found found;
};

bool holds(const Found& found, const Entry& entry, bool modeCounts)
{
    switch (found.kind) {
    case Found::Kind::File:
        return entry.isFile() && !found.id.isEmpty() && found.id == entry.id
            && (!modeCounts || found.executable == (entry.mode == "100755"));
    case Found::Kind::Link: return entry.isLink() && !found.id.isEmpty() && found.id == entry.id;
    case Found::Kind::Missing: return !entry.exists();
    case Found::Kind::Other: return false;
    }
    return false;
}

// Reads what is at each candidate's path: its kind, and the blob ids of files (one hash-object run, with the clean
// filters of each path) and of links.
void readFound(const WriteCommandRunner& runner, const QString& root, QList<Candidate>& candidates,
    const Domain::CancellationToken& token)
{
    const QByteArray base = QFile::encodeName(root) + '/';
    QByteArray names;
    QList<Candidate*> files;
    for (Candidate& candidate : candidates) {
        const QByteArray file = base + candidate.path;
        struct stat entry = {};
        if (::lstat(file.constData(), &entry) != 0) {
            candidate.found.kind = Found::Kind::Missing;
        } else if (S_ISREG(entry.st_mode)) {
            candidate.found.kind = Found::Kind::File;
            candidate.found.executable = (entry.st_mode & S_IXUSR) != 0;
            // A path that cannot be named one a line is never taken for git's.
            if (!candidate.path.contains('\n')) {
                names += candidate.path + '\n';
                files.append(&candidate);
            }
        } else if (S_ISLNK(entry.st_mode)) {
            candidate.found.kind = Found::Kind::Link;
            QByteArray target(entry.st_size > 0 ? entry.st_size + 1 : 4096, '\0');
            const ssize_t length = ::readlink(file.constData(), target.data(), target.size());
            if (length >= 0 && length < target.size()) {
                target.truncate(length);
                const GitResult hashed = runner.run(root, { QStringLiteral("hash-object"), QStringLiteral("--stdin") },
                    token, { .standardInput = target });
                if (hashed.exitCode == 0)
                    candidate.found.id = hashed.standardOutput.trimmed();
            }
        } else {
            candidate.found.kind = Found::Kind::Other;
        }
    }
    if (files.isEmpty())
        return;
    const GitResult hashed = runner.run(
        root, { QStringLiteral("hash-object"), QStringLiteral("--stdin-paths") }, token, { .standardInput = names });
    const QList<QByteArray> ids = hashed.standardOutput.split('\n');
    if (hashed.exitCode != 0 || ids.size() < files.size())
        return;
    for (qsizetype at = 0; at < files.size(); ++at)
        files[at]->found.id = ids[at];
}

// A file git was still writing when it ended: its bytes are a beginning of the target's blob (none at all where git
// had created or emptied the file and not filled it yet).
bool unfinished(const WriteCommandRunner& runner, const QString& root, const Candidate& candidate,
    const Domain::CancellationToken& token)
{
    if (candidate.found.kind != Found::Kind::File || !candidate.target.isFile())
        return false;
    QFile written(QDir(root).filePath(QFile::decodeName(candidate.path)));
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = written.readAll();
    const GitResult blob = runner.run(
        root, { QStringLiteral("cat-file"), QStringLiteral("blob"), QString::fromLatin1(candidate.target.id) }, token);
    return blob.exitCode == 0 && bytes.size() < blob.standardOutput.size() && blob.standardOutput.startsWith(bytes);
}

// The paths the write state lists, under their names and their names before a rename: the user's, never put back.
QSet<QByteArray> ownPaths(const Domain::RepositorySnapshot& state)
{
    QSet<QByteArray> own;
    for (const Domain::FileStatus& row : state.files) {
        own.insert(row.path.bytes());
        if (row.originalPath)
            own.insert(row.originalPath->bytes());
    }
    return own;
}

// What the target changes that the write state does not list: the files git may have written, and the index
// entries git already wrote for the target, put back as the write state's commit has them ("git update-index
// --index-info" input).
struct TargetChanges {
    QList<Candidate> candidates;
    QByteArray entries;
};

// changes: "git diff-tree -r -z" from the commit to the target; staged: the paths "git diff-index --cached" finds
// staged against the commit.
TargetChanges targetChanges(const QByteArray& changes, const QByteArray& staged, const QSet<QByteArray>& own)
{
    const QList<QByteArray> stagedPaths = records(staged);
    const QSet<QByteArray> differs(stagedPaths.begin(), stagedPaths.end());
    const QList<QByteArray> fields = records(changes);
    TargetChanges found;
    for (qsizetype at = 0; at + 1 < fields.size(); at += 2) {
        const QList<QByteArray> header = fields[at].split(' ');
        const QByteArray& path = fields[at + 1];
        if (header.size() != 5 || header[0].size() < 2 || own.contains(path))
            continue;
        const Entry head { .mode = header[0].mid(1), .id = header[2] };
        const Entry wanted { .mode = header[1], .id = header[3] };
        if (differs.contains(path))
            found.entries += (head.exists() ? head.mode + ' ' + head.id : "0 " + QByteArray(head.id.size(), '0')) + '\t'
                + path + '\0';
        // A submodule's folder is never written by the switch or the merge.
        if (head.mode == "160000" || wanted.mode == "160000")
            continue;
        found.candidates.append({ .path = path, .head = head, .target = wanted, .found = {} });
    }
    return found;
}

// Which candidates are git's to put back: the ones to check out again from the index ("git checkout-index
// --stdin" input and their places) and the ones to remove.
struct PutBackPlan {
    QByteArray rewrite;
    QList<qsizetype> rewritten;
    QList<qsizetype> removed;
};

PutBackPlan planPutBack(const WriteCommandRunner& runner, const QString& root, const QList<Candidate>& candidates,
    bool cutShort, const Domain::CancellationToken& token)
{
    // Git's own is the target's entry exactly; once git had begun writing, also a file missing where it removes or
    // rewrites one, and one it was still writing (it removes or empties a file before it fills it).
    enum class Verdict { Untouched, Written, Unknown };
    QList<Verdict> verdicts;
    bool begun = cutShort;
    for (const Candidate& candidate : candidates) {
        // Where only the mode changes, the executable bit alone tells git's file from the one before.
        const bool modeCounts = candidate.head.id == candidate.target.id;
        Verdict verdict = Verdict::Unknown;
        if (holds(candidate.found, candidate.head, modeCounts))
            verdict = Verdict::Untouched;
        // A missing file proves nothing by itself: the user may have removed it as well as git.
        else if (candidate.found.kind != Found::Kind::Missing && holds(candidate.found, candidate.target, modeCounts))
            verdict = Verdict::Written;
        begun = begun || verdict == Verdict::Written;
        verdicts.append(verdict);
    }
    PutBackPlan plan;
    for (qsizetype at = 0; at < candidates.size(); ++at) {
        const Candidate& candidate = candidates[at];
        const bool missing = candidate.found.kind == Found::Kind::Missing;
        const bool gits = verdicts[at] == Verdict::Written
            || (verdicts[at] == Verdict::Unknown && begun && (missing || unfinished(runner, root, candidate, token)));
        if (!gits)
            continue;
        if (candidate.head.exists()) {
            plan.rewrite += candidate.path + '\0';
            plan.rewritten.append(at);
        } else if (!missing) {
            plan.removed.append(at);
        }
    }
    return plan;
}

// Carries out the plan; nothing when git refused to check the files out again.
std::optional<PutBack> putBackFiles(const WriteCommandRunner& runner, const QString& root,
    const QList<Candidate>& candidates, const PutBackPlan& plan, const Domain::CancellationToken& token)
{
    PutBack done;
    if (!plan.rewrite.isEmpty()) {
        const GitResult written = runner.run(root,
            { QStringLiteral("checkout-index"), QStringLiteral("-f"), QStringLiteral("-q"), QStringLiteral("-z"),
                QStringLiteral("--stdin") },
            token, { .standardInput = plan.rewrite });
        if (written.exitCode != 0)
            return std::nullopt;
        for (const qsizetype at : plan.rewritten)
            done.restored.append(Domain::GitPath(candidates[at].path));
    }
    for (const qsizetype at : plan.removed) {
        if (QFile::remove(QDir(root).filePath(QFile::decodeName(candidates[at].path))))
            done.restored.append(Domain::GitPath(candidates[at].path));
    }
    return done;
}

QStringList shown(const QList<Domain::GitPath>& paths)
{
    QStringList lines;
    for (const Domain::GitPath& path : paths)
        lines << path.displayEscaped();
    return lines;
}

} // namespace

bool asFound(
    const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token)
{
    return changes(WorkingTreeStatus::read(runner.runner(), state.root, token).files) == changes(state.files);
}

QList<Domain::GitPath> changedSince(
    const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token)
{
    return differing(state.files, WorkingTreeStatus::read(runner.runner(), state.root, token).files);
}

PutBack putBack(const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const QString& target,
    bool cutShort, const Domain::CancellationToken& token)
{
    const QString& root = state.root;
    const auto leftAfter = [&](PutBack done) {
        done.left = changedSince(runner, state, token);
        return done;
    };
    if (!state.head)
        return leftAfter({});
    // ":<old mode> <new mode> <old id> <new id> <status>" then the path, each NUL-terminated.
    const GitResult changes = runner.run(root,
        { QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--no-renames"),
            *state.head, target },
        token);
    const GitResult staged = runner.run(root,
        { QStringLiteral("diff-index"), QStringLiteral("--cached"), QStringLiteral("-z"), QStringLiteral("--name-only"),
            QStringLiteral("--no-renames"), *state.head },
        token);
    if (changes.exitCode != 0 || staged.exitCode != 0)
        return leftAfter({});
    TargetChanges found = targetChanges(changes.standardOutput, staged.standardOutput, ownPaths(state));
    if (!found.entries.isEmpty()) {
        const GitResult indexed
            = runner.run(root, { QStringLiteral("update-index"), QStringLiteral("-z"), QStringLiteral("--index-info") },
                token, { .standardInput = found.entries });
        if (indexed.exitCode != 0)
            return leftAfter({});
    }
    readFound(runner, root, found.candidates, token);
    const PutBackPlan plan = planPutBack(runner, root, found.candidates, cutShort, token);
    std::optional<PutBack> done = putBackFiles(runner, root, found.candidates, plan, token);
    if (!done)
        return leftAfter({});
    return leftAfter(std::move(*done));
}

QString describe(const PutBack& putBack, const QString& leftHeading)
{
    QStringList parts;
    if (!putBack.left.isEmpty())
        parts << Domain::WriteOutcomeText::pathList(leftHeading, shown(putBack.left));
    if (!putBack.restored.isEmpty())
        parts << Domain::WriteOutcomeText::pathList(
            Domain::WriteOutcomeText::workingFilesPutBack(), shown(putBack.restored));
    return parts.join(u'\n');
}

} // namespace Orvo::Infrastructure::WorkingFiles
