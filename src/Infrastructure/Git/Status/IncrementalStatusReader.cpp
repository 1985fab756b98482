#include "Infrastructure/Git/Status/IncrementalStatusReader.h"

#include "Infrastructure/Git/Parsing/PathBatches.h"
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"
#include "Infrastructure/Git/State/RootRefs.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;
using Domain::GitPath;
using Domain::RepositoryOperation;
using Domain::RepositorySnapshot;

namespace {

// The changed paths in the order first given, each once; compared ordinally, as local paths are.
class PathSet {
public:
    void add(const QString& path)
    {
        if (!set_.contains(path)) {
            set_.insert(path);
            list_.append(path);
        }
    }
    bool contains(const QString& path) const { return set_.contains(path); }
    const QStringList& list() const noexcept { return list_; }

private:
    QSet<QString> set_;
    QStringList list_;
};

QString textKey(const QString& text)
{
    return GitPath::fromText(text).key();
}

// Whether the path is one of the literal paths or lies under one of them, as git matches a literal pathspec.
bool underAny(const QByteArray& path, const QSet<QByteArray>& exact)
{
    if (exact.contains(path))
        return true;
    for (qsizetype slash = path.indexOf('/'); slash >= 0; slash = path.indexOf('/', slash + 1)) {
        if (exact.contains(path.left(slash)) || exact.contains(path.left(slash + 1)))
            return true;
    }
    return false;
}

// Whether a reported path is a folder some row lies in (a folder reported with a trailing '/' is the same folder):
// then only a full read knows what changed under it.
bool namesAFolderOfARow(const QStringList& changedPaths, const QList<FileStatus>& rows)
{
    QSet<QString> reportedFolders;
    for (const QString& path : changedPaths) {
        QString folder = path;
        while (folder.endsWith(QChar(u'/')))
            folder.chop(1);
        reportedFolders.insert(folder);
    }
    for (const FileStatus& row : rows) {
        for (const GitPath& path : row.paths()) {
            const QStringList rowFolders = IncrementalStatusReader::folders(path.display());
            for (const QString& folder : rowFolders) {
                if (reportedFolders.contains(folder))
                    return true;
            }
        }
    }
    return false;
}

// Adds both sides of each rename a changed path names to the paths and keys read again; false when a side cannot be
// named as text, which only a full read then handles.
bool addRenamedSides(const QList<FileStatus>& rows, PathSet& exact, QSet<QString>& keys)
{
    for (const FileStatus& row : rows) {
        if (!row.originalPath)
            continue;
        const GitPath& source = *row.originalPath;
        if (!keys.contains(row.path.key()) && !keys.contains(source.key()))
            continue;
        if (!row.path.isDisplayable() || !source.isDisplayable())
            return false;
        exact.add(row.path.display());
        exact.add(source.display());
        keys.insert(row.path.key());
        keys.insert(source.key());
    }
    return true;
}

// The last rows no key touches, then the fresh ones, each row once.
QList<FileStatus> spliced(const QList<FileStatus>& rows, const QList<FileStatus>& fresh, const QSet<QString>& keys)
{
    QList<FileStatus> files;
    files.reserve(rows.size() + fresh.size());
    for (const FileStatus& row : rows) {
        const QList<GitPath> paths = row.paths();
        const bool touched = std::any_of(
            paths.cbegin(), paths.cend(), [&keys](const GitPath& path) { return keys.contains(path.key()); });
        if (!touched)
            files.append(row);
    }
    files.append(fresh);

    QList<FileStatus> distinct;
    distinct.reserve(files.size());
    QSet<QString> seen;
    for (const FileStatus& row : files) {
        const auto [key, untracked] = row.rowKey();
        const QString rowKey = key + (untracked ? QStringLiteral("?") : QStringLiteral("."));
        if (seen.contains(rowKey))
            continue;
        seen.insert(rowKey);
        distinct.append(row);
    }
    return distinct;
}

} // namespace

IncrementalStatusReader::IncrementalStatusReader(
    PresetGitRunner plainRunner, RepositorySnapshotReader& fullReader, std::uint64_t wholeTreeWork)
    : runner_(std::move(plainRunner))
    , fullReader_(&fullReader)
    , wholeTreeWork_(wholeTreeWork)
{
}

std::uint64_t IncrementalStatusReader::indexEntries(const QString& gitDirectory)
{
    // The index begins with "DIRC", its version and its entry count, each four bytes, big-endian.
    QFile index(QDir(gitDirectory).filePath(QStringLiteral("index")));
    if (!index.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = index.read(12);
    if (header.size() != 12 || !header.startsWith("DIRC"))
        return 0;
    std::uint64_t entries = 0;
    for (int at = 8; at < 12; ++at)
        entries = (entries << 8) | static_cast<unsigned char>(header.at(at));
    return entries;
}

QString IncrementalStatusReader::pathspec(const QString& path)
{
    return QStringLiteral(":(literal)") + path;
}

QStringList IncrementalStatusReader::folders(const QString& path)
{
    QStringList result;
    if (path.startsWith(QChar(u'/')))
        return result;
    QString trimmed = path;
    while (trimmed.endsWith(QChar(u'/')))
        trimmed.chop(1);
    for (qsizetype slash = trimmed.indexOf(QChar(u'/')); slash >= 0; slash = trimmed.indexOf(QChar(u'/'), slash + 1))
        result.append(trimmed.left(slash));
    return result;
}

bool IncrementalStatusReader::hasOperation(const RepositorySnapshot& snapshot, const CancellationToken& token) const
{
    if (snapshot.operation != RepositoryOperation::None)
        return true;
    if (!snapshot.gitDirectory)
        return false;
    const QString& gitDirectory = *snapshot.gitDirectory;
    const RootRefs rootRefs
        = RootRefs::read(runner_, snapshot.root, gitDirectory, snapshot.commonDirectory.value_or(gitDirectory), token);
    return RepositoryOperationDetector::detect(gitDirectory, rootRefs) != RepositoryOperation::None;
}

RepositorySnapshot IncrementalStatusReader::readPaths(
    const RepositorySnapshot& last, const QStringList& changedPaths, const CancellationToken& token) const
{
    try {
        return splice(last, changedPaths, token);
    } catch (...) {
        RepositorySnapshotReader::rethrowAsRepositoryError(runner_.runner().commandLine().executable()->path());
    }
}

RepositorySnapshot IncrementalStatusReader::splice(
    const RepositorySnapshot& last, const QStringList& changedPaths, const CancellationToken& token) const
{
    if (hasOperation(last, token))
        return fullReader_->read(last.root, token);

    // Local paths compare ordinally here, so a path reported in other letter case is simply
    // another path, and the exact set is the only one needed.
    PathSet exact;
    for (const QString& path : changedPaths)
        exact.add(path);
    const QList<FileStatus>& rows = last.files;
    if (namesAFolderOfARow(changedPaths, rows))
        return fullReader_->read(last.root, token);

    QSet<QString> keys;
    for (const QString& path : changedPaths) {
        keys.insert(textKey(path));
        keys.insert(textKey(path + QChar(u'/')));
    }
    if (!addRenamedSides(rows, exact, keys))
        return fullReader_->read(last.root, token);

    const QList<FileStatus> fresh = freshRows(last, exact.list(), keys, token);
    auto copy = last;
    copy.files = spliced(rows, fresh, keys);
    return copy;
}

QList<FileStatus> IncrementalStatusReader::freshRows(
    const RepositorySnapshot& last, const QStringList& paths, QSet<QString>& keys, const CancellationToken& token) const
{
    QList<FileStatus> fresh;
    const std::uint64_t entries = last.gitDirectory ? indexEntries(*last.gitDirectory) : 0;
    if (entries * static_cast<std::uint64_t>(paths.size()) >= wholeTreeWork_) {
        // One status of the whole tree; only the rows of the paths are taken. A rename git pairs there with a side
        // no path names replaces that side's row too.
        QSet<QByteArray> literal;
        for (const QString& path : paths)
            literal.insert(path.toUtf8());
        token.throwIfCancellationRequested();
        const QList<FileStatus> whole = WorkingTreeStatus::read(runner_, last.root, token).files;
        for (const FileStatus& row : whole) {
            const QList<GitPath> rowPaths = row.paths();
            if (std::none_of(rowPaths.cbegin(), rowPaths.cend(),
                    [&literal](const GitPath& path) { return underAny(path.bytes(), literal); }))
                continue;
            for (const GitPath& path : rowPaths)
                keys.insert(path.key());
            fresh.append(row);
        }
    } else {
        QStringList pathspecs;
        pathspecs.reserve(paths.size());
        for (const QString& path : paths)
            pathspecs.append(pathspec(path));
        const QList<QStringList> batches = PathBatches::of(pathspecs);
        for (const QStringList& batch : batches) {
            token.throwIfCancellationRequested();
            fresh.append(WorkingTreeStatus::paths(runner_, last.root, batch, token));
        }
    }
    return fresh;
}

} // namespace Orvo::Infrastructure
