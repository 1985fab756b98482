#include "Infrastructure/Platform/Processes/RunningPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace Orvo::Infrastructure {

namespace {

// The target of a symbolic link of /proc; empty when it cannot be read.
QByteArray linkTarget(const QByteArray& path)
{
    char buffer[PATH_MAX + 1];
    const ssize_t length = ::readlink(path.constData(), buffer, PATH_MAX);
    return length > 0 ? QByteArray(buffer, length) : QByteArray();
}

QByteArray fileBytes(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

struct ProcessStat {
    qint64 parent = 0;
    qint64 session = 0;
};

// The parent and the session of a process, from its "stat" line (the name in parentheses may hold any byte).
std::optional<ProcessStat> statOf(qint64 id)
{
    const QByteArray line = fileBytes("/proc/" + QByteArray::number(id) + "/stat");
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 1).trimmed().split(' ');
    // state, parent, process group, session.
    if (fields.size() < 4)
        return std::nullopt;
    bool parentRead = false;
    bool sessionRead = false;
    ProcessStat stat { .parent = fields[1].toLongLong(&parentRead), .session = fields[3].toLongLong(&sessionRead) };
    if (!parentRead || !sessionRead)
        return std::nullopt;
    return stat;
}

// A process of a session that a child of this process leads: git as this process starts it, with its hooks.
bool startedHere(const ProcessStat& stat)
{
    static const qint64 ownSession = ::getsid(0);
    if (stat.session <= 0 || stat.session == ownSession)
        return false;
    const std::optional<ProcessStat> leader = statOf(stat.session);
    return leader && leader->parent == ::getpid();
}

bool isGit(const QString& name)
{
    return name == QLatin1String("git") || name.startsWith(QLatin1String("git-"));
}

// The path as the kernel names it in /proc: its folder's links resolved, its last component as given.
QByteArray kernelPath(const QString& file)
{
    const QFileInfo info(file);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QFile::encodeName((folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName());
}

bool inside(const QByteArray& path, const QList<QByteArray>& folders)
{
    for (const QByteArray& folder : folders) {
        if (path == folder || (path.startsWith(folder) && path.size() > folder.size() && path[folder.size()] == '/'))
            return true;
    }
    return false;
}

} // namespace

QString RunningPrograms::Program::displayName() const
{
    return name + QStringLiteral(" (process ") + QString::number(id) + u')';
}

RunningPrograms::Use RunningPrograms::use(const QString& file, const QStringList& folders)
{
    const QByteArray target = kernelPath(file);
    QList<QByteArray> places;
    for (const QString& folder : folders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty())
            places << QFile::encodeName(canonical);
    }
    const qint64 self = ::getpid();

    QList<qint64> ids;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            bool number = false;
            const qint64 id = QByteArray(entry->d_name).toLongLong(&number);
            if (number && id > 0 && id != self)
                ids << id;
        }
        ::closedir(proc);
    }
    std::sort(ids.begin(), ids.end());

    Use use;
    for (const qint64 id : ids) {
        const QByteArray base = "/proc/" + QByteArray::number(id);
        const QString name = QString::fromUtf8(fileBytes(base + "/comm")).trimmed();
        bool holds = false;
        if (DIR* descriptors = ::opendir((base + "/fd").constData())) {
            while (const dirent* entry = ::readdir(descriptors)) {
                if (entry->d_name[0] != '.' && linkTarget(base + "/fd/" + entry->d_name) == target) {
                    holds = true;
                    break;
                }
            }
            ::closedir(descriptors);
        }
        const bool works = !holds && isGit(name) && inside(linkTarget(base + "/cwd"), places);
        if (!holds && !works)
            continue;
        const std::optional<ProcessStat> stat = statOf(id);
        if (!stat)
            continue; // Ended meanwhile.
        // The reads this process runs work in the repository too, without taking its locks: only a git of ours that
        // has the file open counts.
        if (startedHere(*stat))
            use.ours = use.ours || holds;
        else if (!use.other)
            use.other = Program { .id = id, .name = name };
    }
    return use;
}

} // namespace Orvo::Infrastructure
