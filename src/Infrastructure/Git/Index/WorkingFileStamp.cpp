/*
 * Takes the lstat data of working-tree entries and compares two such looks, for one entry or a
 * whole list. Both lists must name the same paths in the same order, because allSame pairs stamps
 * by position.
 */
#include "Infrastructure/Git/Index/WorkingFileStamp.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

WorkingFileStamp WorkingFileStamp::of(const QString& root, const QByteArray& path)
{
    // The path is joined as raw bytes, so a name that is not valid text still reaches lstat
    // unaltered.
    const QByteArray full = QFile::encodeName(root) + '/' + path;
    struct stat entry { };
    if (::lstat(full.constData(), &entry) != 0) {
        // Absence, also when a parent is no folder (ENOTDIR), is a definite answer, and two absent
        // looks are the same. After another error, such as EACCES, the stamp is unknown and equals
        // none in sameAs.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return WorkingFileStamp { .known = false };
    }
    return WorkingFileStamp {
        .known = true,
        .exists = true,
        .device = static_cast<std::uint64_t>(entry.st_dev),
        .inode = static_cast<std::uint64_t>(entry.st_ino),
        .mode = static_cast<std::uint32_t>(entry.st_mode),
        .size = static_cast<std::int64_t>(entry.st_size),
        .modifiedSeconds = static_cast<std::int64_t>(entry.st_mtim.tv_sec),
        .modifiedNanoseconds = static_cast<std::int64_t>(entry.st_mtim.tv_nsec),
        .changedSeconds = static_cast<std::int64_t>(entry.st_ctim.tv_sec),
        .changedNanoseconds = static_cast<std::int64_t>(entry.st_ctim.tv_nsec),
    };
}

QList<WorkingFileStamp> WorkingFileStamp::of(const QString& root, const QList<QByteArray>& paths)
{
    QList<WorkingFileStamp> stamps;
    stamps.reserve(paths.size());
    for (const QByteArray& path : paths)
        stamps.append(of(root, path));
    return stamps;
}

bool WorkingFileStamp::allSame(const QList<WorkingFileStamp>& before, const QList<WorkingFileStamp>& after)
{
    if (before.size() != after.size())
        return false;
    for (qsizetype at = 0; at < before.size(); ++at) {
        if (!before[at].sameAs(after[at]))
            return false;
    }
    return true;
}

} // namespace Orvo::Infrastructure
