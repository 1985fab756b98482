/*
 * Turns watched paths into candidate lock names, keeps those that exist, and compares that set
 * with the one taken at construction to find what a stopped git left. The static functions build
 * the watched paths for the index and for refs, and their lists can be joined before construction.
 */
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

// Something other than a folder is at the path; links are not followed.
bool existsAsFile(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void candidatesOf(const QString& watched, QStringList& candidates)
{
    const qsizetype star = watched.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        const QString text = watched.left(star);
        // The folder walk below yields paths that begin with the folder, so a relative pattern is
        // made absolute first to let startsWith compare like with like.
        const QString prefix = QDir::isAbsolutePath(text) ? text : QDir::currentPath() + QLatin1Char('/') + text;
        const qsizetype slash = prefix.lastIndexOf(QLatin1Char('/'));
        // For "/r/refs/no*" the prefix is "/r/refs/no" and the folder "/r/refs"; for "/x*" the
        // slash is at 0 and the folder is "/".
        const QString folder = slash <= 0 ? QStringLiteral("/") : prefix.left(slash);
        if (!QFileInfo(folder).isDir())
            return;
        QDirIterator files(folder, { QStringLiteral("*.lock") },
            QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // The walk covers the whole folder, so a pattern that stops inside a name, such as
            // "no*", needs this check to leave out its neighbours.
            if (path.startsWith(prefix))
                candidates.append(path);
        }
        return;
    }
    // Git writes the new packed-refs to the ".new" file while it holds the ".lock", so a stop can
    // leave both.
    if (QFileInfo(watched).fileName() == QLatin1String("packed-refs")) {
        candidates.append(watched + QStringLiteral(".lock"));
        candidates.append(watched + QStringLiteral(".new"));
        return;
    }
    candidates.append(watched + QStringLiteral(".lock"));
}

} // namespace

// currentLocks reads watchedPaths_, so that member must stay declared before locksPresentBefore_.
StoppedWriteLock::StoppedWriteLock(QStringList watchedPaths)
    : watchedPaths_(std::move(watchedPaths))
    , locksPresentBefore_(currentLocks())
{
}

QSet<QString> StoppedWriteLock::currentLocks() const
{
    QStringList candidates;
    for (const QString& watched : watchedPaths_)
        candidatesOf(watched, candidates);
    QSet<QString> present;
    for (const QString& candidate : candidates)
        if (existsAsFile(candidate))
            present.insert(candidate);
    return present;
}

// Locks are compared by path: with "index.lock" there before and "index.lock" and "HEAD.lock"
// there now, only "HEAD.lock" is deleted.
void StoppedWriteLock::release() const
{
    for (const QString& lock : currentLocks())
        if (!locksPresentBefore_.contains(lock))
            ::unlink(QFile::encodeName(lock).constData());
}

QStringList StoppedWriteLock::refStorage(const QString& folder, const QStringList& names)
{
    const QDir directory(folder);
    QStringList paths;
    for (const QString& name : names)
        paths.append(directory.filePath(name));
    paths.append(QDir(directory.filePath(QStringLiteral("reftable"))).filePath(QStringLiteral("tables.list")));
    return paths;
}

QStringList StoppedWriteLock::indexStorage(const Domain::RepositorySnapshot& snapshot)
{
    if (!snapshot.gitDirectory)
        return {};
    return { QDir(*snapshot.gitDirectory).filePath(QStringLiteral("index")) };
}

// In a linked worktree HEAD is in the worktree's own git directory while branches and packed refs
// are in the common one, hence two lists.
QStringList StoppedWriteLock::headStorage(const Domain::RepositorySnapshot& snapshot, const QStringList& extraRootRefs)
{
    // HEAD is detached during a rebase, so the branch being rebased comes from the rebase state.
    const QString branch
        = snapshot.branch.value_or(snapshot.rebase ? snapshot.rebase->branch.value_or(QString()) : QString());
    QStringList paths = refStorage(snapshot.gitDirectory.value_or(QString()),
        QStringList { QStringLiteral("HEAD"), QStringLiteral("AUTO_MERGE") } + extraRootRefs);
    paths += refStorage(snapshot.commonDirectory.value_or(QString()),
        { QStringLiteral("refs/heads/") + branch, QStringLiteral("packed-refs"), QStringLiteral("refs/notes/*") });
    return paths;
}

} // namespace Orvo::Infrastructure
