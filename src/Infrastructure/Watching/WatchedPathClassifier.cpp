#include "Infrastructure/Watching/WatchedPathClassifier.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace Orvo::Infrastructure::WatchedPathClassifier {

namespace {

using Verdict = WatchedPath::Verdict;

// The path below the folder, or none when it is not below it.
std::optional<QString> relativeTo(const QString& folder, const QString& fullPath)
{
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    if (!fullPath.startsWith(prefix) || fullPath.size() == prefix.size())
        return std::nullopt;
    return fullPath.mid(prefix.size());
}

bool isSharedIndex(const QStringList& parts)
{
    const QString& last = parts.last();
    return last.size() > 10 && last.startsWith(QStringLiteral("sharedindex"))
        && !parts.contains(QStringLiteral("refs"));
}

bool inMonitorFolder(const QStringList& parts)
{
    return parts.contains(QStringLiteral("fsmonitor--daemon")) && !parts.contains(QStringLiteral("refs"));
}

bool exists(const QString& path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

WatchedPath workingTree(const QString& root, const DirectoryEvent& event)
{
    const std::optional<QString> relative = relativeTo(root, event.path);
    if (!relative)
        return {};
    if (relative->size() >= 5 && relative->startsWith(QStringLiteral(".git/"), Qt::CaseInsensitive))
        return {};
    const QStringList parts = relative->split(u'/');
    const bool belowGit = std::any_of(parts.begin(), parts.end() - 1,
        [](const QString& part) { return part.compare(QStringLiteral(".git"), Qt::CaseInsensitive) == 0; });
    if (belowGit && (isSharedIndex(parts) || inMonitorFolder(parts)))
        return {};
    for (const char* special : { ".gitignore", ".gitattributes", ".git" }) {
        if (parts.last().compare(QLatin1StringView(special), Qt::CaseInsensitive) == 0)
            return { .verdict = Verdict::Reconcile };
    }
    if (event.kind == DirectoryEvent::Kind::Changed && event.isDirectory)
        return {};
    // The outermost nested repository holding the path stands for it.
    QString prefix;
    for (qsizetype part = 0; part + 1 < parts.size(); ++part) {
        prefix += (part == 0 ? QString() : QStringLiteral("/")) + parts[part];
        if (exists(root + u'/' + prefix + QStringLiteral("/.git")))
            return { .verdict = Verdict::Path, .path = prefix };
    }
    return { .verdict = Verdict::Path, .path = *relative };
}

WatchedPath gitFolder(const QString& gitFolder, const QString& fullPath)
{
    const std::optional<QString> relative = relativeTo(gitFolder, fullPath);
    if (!relative)
        return {};
    const QStringList parts = relative->split(u'/');
    // A whole recovery index that is gone (moved away or deleted by the user) may make the repository writable again;
    // a write's own private indexes and their partial copies come and go with the write.
    if (parts.size() == 1 && relative->startsWith(QStringLiteral("orvo-write-"))
        && relative->endsWith(QStringLiteral(".index")) && !exists(fullPath))
        return { .verdict = Verdict::Reconcile };
    // A lock left behind blocks every write; the source tells git's own short use of it from one left behind.
    if (*relative == QLatin1String("index.lock"))
        return { .verdict = Verdict::IndexLock, .path = fullPath };
    if (relative->startsWith(QStringLiteral("orvo-write-")) || isSharedIndex(parts) || inMonitorFolder(parts)
        || relative->startsWith(QStringLiteral("objects/")) || relative->startsWith(QStringLiteral("logs/"))
        || relative->endsWith(QStringLiteral(".lock")))
        return {};
    return { .verdict = Verdict::Reconcile };
}

} // namespace Orvo::Infrastructure::WatchedPathClassifier
