#include "Infrastructure/Git/WriteGate/WorkingFiles.h"

#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace Orvo::Infrastructure::WorkingFiles {

namespace {

QSet<QByteArray> changes(const QList<Domain::FileStatus>& rows)
{
    QSet<QByteArray> keys;
    for (const Domain::FileStatus& row : rows)
        keys.insert(row.path.bytes() + '\0' + QString(row.index).toUtf8() + QString(row.worktree).toUtf8());
    return keys;
}

QList<QByteArray> records(const QByteArray& output)
{
    QList<QByteArray> fields = output.split('\0');
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

// A file the target adds that git was still writing when it was stopped: its bytes begin the target's content. No
// file was there before, since git refuses a switch that would overwrite one.
bool unfinished(const WriteCommandRunner& runner, const QString& root, const QString& file, const QByteArray& id,
    const Domain::CancellationToken& token)
{
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = written.readAll();
    const GitResult blob
        = runner.run(root, { QStringLiteral("cat-file"), QStringLiteral("blob"), QString::fromLatin1(id) }, token);
    return blob.exitCode == 0 && bytes.size() < blob.standardOutput.size() && blob.standardOutput.startsWith(bytes);
}

} // namespace

bool asFound(
    const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token)
{
    return changes(WorkingTreeStatus::read(runner.runner(), state.root, token).files) == changes(state.files);
}

bool putBack(const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const QString& target,
    const Domain::CancellationToken& token)
{
    if (!state.head)
        return false;
    const QString& root = state.root;
    QSet<QByteArray> own;
    for (const Domain::FileStatus& row : state.files) {
        own.insert(row.path.bytes());
        if (row.originalPath)
            own.insert(row.originalPath->bytes());
    }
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
        return false;
    const QList<QByteArray> stagedPaths = records(staged.standardOutput);
    const QSet<QByteArray> differs(stagedPaths.begin(), stagedPaths.end());
    const QList<QByteArray> fields = records(changes.standardOutput);
    QByteArray rewrite;
    // Index entries git already wrote for the target, put back as the write state's commit has them.
    QByteArray entries;
    QList<QPair<QByteArray, QByteArray>> added;
    for (qsizetype at = 0; at + 1 < fields.size(); at += 2) {
        const QList<QByteArray> header = fields[at].split(' ');
        const QByteArray& path = fields[at + 1];
        if (header.size() != 5 || own.contains(path))
            continue;
        if (differs.contains(path)) {
            const bool wasThere = header[4] != "A";
            entries += (wasThere ? header[0].mid(1) + ' ' + header[2] : "0 " + QByteArray(header[2].size(), '0')) + '\t'
                + path + '\0';
        }
        if (header[4] == "A")
            added.append({ path, header[3] });
        else if (header[0] != ":160000")
            rewrite += path + '\0';
    }
    if (!entries.isEmpty()) {
        const GitResult indexed
            = runner.run(root, { QStringLiteral("update-index"), QStringLiteral("-z"), QStringLiteral("--index-info") },
                token, { .standardInput = entries });
        if (indexed.exitCode != 0)
            return false;
    }
    if (!rewrite.isEmpty()) {
        const GitResult written = runner.run(root,
            { QStringLiteral("checkout-index"), QStringLiteral("-f"), QStringLiteral("-q"), QStringLiteral("-z"),
                QStringLiteral("--stdin") },
            token, { .standardInput = rewrite });
        if (written.exitCode != 0)
            return false;
    }
    // Only regular files git could have written, named one a line.
    QList<QPair<QString, QByteArray>> present;
    QByteArray names;
    for (const auto& [path, id] : added) {
        const QString file = QDir(root).filePath(QFile::decodeName(path));
        const QFileInfo info(file);
        if (path.contains('\n') || !info.exists() || info.isSymLink() || !info.isFile())
            continue;
        present.append({ file, id });
        names += path + '\n';
    }
    if (!present.isEmpty()) {
        const GitResult hashed = runner.run(root, { QStringLiteral("hash-object"), QStringLiteral("--stdin-paths") },
            token, { .standardInput = names });
        const QList<QByteArray> ids = hashed.standardOutput.split('\n');
        if (hashed.exitCode != 0 || ids.size() < present.size())
            return false;
        for (qsizetype at = 0; at < present.size(); ++at) {
            const auto& [file, id] = present[at];
            if (ids[at] == id || unfinished(runner, root, file, id, token))
                QFile::remove(file);
        }
    }
    return asFound(runner, state, token);
}

} // namespace Orvo::Infrastructure::WorkingFiles
