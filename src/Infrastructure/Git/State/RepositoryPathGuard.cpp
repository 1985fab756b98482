/*
 * Joins a relative path to a repository root by text alone, and separately looks on disk for
 * symbolic links between the two. Neither check includes the other.
 */
#include "Infrastructure/Git/State/RepositoryPathGuard.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

namespace {

QString absoluteClean(const QString& path)
{
    // cleanPath resolves "." and ".." in the text without following links.
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

QString withoutTrailingSeparator(QString path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

QString RepositoryPathGuard::outsideMessage()
{
    return QStringLiteral("Path outside repository.");
}

QString RepositoryPathGuard::safePath(const QString& root, const QString& relative)
{
    // A NUL would end the path early once it is passed to a system call.
    if (root.contains(QChar(u'\0')) || relative.contains(QChar(u'\0')))
        throw Domain::IOException(outsideMessage());
    // The closing slash keeps a root "/repo" from matching "/repo2/x".
    const QString fullRoot = withoutTrailingSeparator(absoluteClean(root)) + u'/';
    const QString joined = absoluteClean(QDir::isAbsolutePath(relative) ? relative : fullRoot + relative);
    // "a/../../x" leaves the root and is refused, as is ".", which names the root itself.
    if (!joined.startsWith(fullRoot) || joined.size() <= fullRoot.size())
        throw Domain::IOException(outsideMessage());
    return joined;
}

bool RepositoryPathGuard::hasLink(const QString& root, const QString& path)
{
    const qsizetype rootLength = withoutTrailingSeparator(absoluteClean(root)).size();
    QString current = absoluteClean(path);
    // Walks up from the path and stops before the root, which is not examined. Only lengths are
    // compared, so path must lie below root.
    while (current.size() > rootLength) {
        struct stat info { };
        if (::lstat(QFile::encodeName(current).constData(), &info) == 0) {
            // Missing components are skipped, as a path may not exist yet; its parents are still
            // examined.
            if (S_ISLNK(info.st_mode))
                return true;
        } else if (errno != ENOENT && errno != ENOTDIR) {
            Domain::SystemErrors::throwForPath(errno, current, QStringLiteral("Could not examine '%1': %2."));
        }
        const qsizetype slash = current.lastIndexOf(u'/');
        if (slash <= 0)
            break;
        current.truncate(slash);
    }
    return false;
}

} // namespace Orvo::Infrastructure
