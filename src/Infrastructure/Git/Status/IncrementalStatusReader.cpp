#include "Infrastructure/Git/Status/IncrementalStatusReader.h"

#include "Infrastructure/Git/Parsing/PathBatches.h"
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"
#include "Infrastructure/Git/State/RootRefs.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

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

} // namespace

IncrementalStatusReader::IncrementalStatusReader(PresetGitRunner plainRunner, RepositorySnapshotReader& fullReader)
    : runner_(std::move(plainRunner))
    , fullReader_(&fullReader)
{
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
    // A folder reported with a trailing '/' is the same folder.
    QSet<QString> reportedFolders;
    for (const QString& path : changedPaths) {
        QString folder = path;
        while (folder.endsWith(QChar(u'/')))
            folder.chop(1);
        reportedFolders.insert(folder);
    }

    const QList<FileStatus>& rows = last.files;
    for (const FileStatus& row : rows) {
        for (const GitPath& path : row.paths()) {
            const QStringList rowFolders = folders(path.display());
            for (const QString& folder : rowFolders) {
                if (reportedFolders.contains(folder))
                    return fullReader_->read(last.root, token);
            }
        }
    }

    QSet<QString> keys;
    for (const QString& path : changedPaths) {
        keys.insert(textKey(path));
        keys.insert(textKey(path + QChar(u'/')));
    }

    for (const FileStatus& row : rows) {
        if (!row.originalPath)
            continue;
        const GitPath& source = *row.originalPath;
        if (!keys.contains(row.path.key()) && !keys.contains(source.key()))
            continue;
        if (!row.path.isDisplayable() || !source.isDisplayable())
            return fullReader_->read(last.root, token);
        exact.add(row.path.display());
        exact.add(source.display());
        keys.insert(row.path.key());
        keys.insert(source.key());
    }

    QList<FileStatus> files;
    files.reserve(rows.size());
    for (const FileStatus& row : rows) {
        const QList<GitPath> paths = row.paths();
        const bool touched = std::any_of(
            paths.cbegin(), paths.cend(), [&keys](const GitPath& path) { return keys.contains(path.key()); });
        if (!touched)
            files.append(row);
    }

    QStringList pathspecs;
    pathspecs.reserve(exact.list().size());
    for (const QString& path : exact.list())
        pathspecs.append(pathspec(path));
    const QList<QStringList> batches = PathBatches::of(pathspecs);
    for (const QStringList& batch : batches) {
        token.throwIfCancellationRequested();
        files.append(WorkingTreeStatus::paths(runner_, last.root, batch, token));
    }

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
    auto copy = last;
    copy.files = distinct;
    return copy;
}

} // namespace Orvo::Infrastructure
