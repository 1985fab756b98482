#include "Infrastructure/Platform/Storage/ClonedFolder.h"

#include "Infrastructure/Git/Processes/Descriptor.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Makes the folder (already known to be a folder, not a link) usable for its owner, through a descriptor that
// cannot have followed a link put in its place meanwhile.
bool makeUsable(int parent, const char* name)
{
    const Descriptor path(::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (path.get() < 0)
        return false;
    struct stat status = {};
    if (::fstat(path.get(), &status) != 0)
        return false;
    const mode_t wanted = status.st_mode | S_IRWXU;
    if ((status.st_mode & S_IRWXU) == S_IRWXU)
        return true;
    // A descriptor opened with O_PATH cannot be changed directly; its /proc entry names the folder itself.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(path.get());
    return ::chmod(self.constData(), wanted & 07777) == 0;
}

// The names inside an open folder, "." and ".." left out. The descriptor stays open and usable.
bool entriesOf(int folder, QList<QByteArray>& names)
{
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return false;
    }
    // The copy shares the folder's read position with the original, which an earlier listing moved to the end.
    ::rewinddir(listing);
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    const bool whole = errno == 0;
    ::closedir(listing);
    return whole;
}

bool isFolder(int parent, const char* name, bool& folder)
{
    struct stat status = {};
    if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    folder = S_ISDIR(status.st_mode);
    return true;
}

// Makes every folder below the open folder usable, at all levels.
bool makeUsableBelow(int folder)
{
    QList<QByteArray> names;
    if (!entriesOf(folder, names))
        return false;
    for (const QByteArray& name : names) {
        bool subfolder = false;
        if (!isFolder(folder, name.constData(), subfolder))
            return false;
        if (!subfolder)
            continue;
        if (!makeUsable(folder, name.constData()))
            return false;
        const Descriptor inner(::openat(folder, name.constData(), folderFlags));
        if (inner.get() < 0 || !makeUsableBelow(inner.get()))
            return false;
    }
    return true;
}

// Removes everything inside the open folder.
bool emptyFolder(int folder)
{
    QList<QByteArray> names;
    if (!entriesOf(folder, names))
        return false;
    bool whole = true;
    for (const QByteArray& name : names) {
        bool subfolder = false;
        if (!isFolder(folder, name.constData(), subfolder)) {
            whole = false;
            continue;
        }
        if (subfolder) {
            const Descriptor inner(::openat(folder, name.constData(), folderFlags));
            if (inner.get() < 0 || !emptyFolder(inner.get())) {
                whole = false;
                continue;
            }
        }
        // A link is removed as itself; its target stays.
        if (::unlinkat(folder, name.constData(), subfolder ? AT_REMOVEDIR : 0) != 0)
            whole = false;
    }
    return whole;
}

} // namespace

bool ClonedFolder::takeBack(const QString& folder, bool keepFolder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat status = {};
    // Nothing to take back where nothing is, or where no file can be: a name longer than the file system takes.
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT || errno == ENAMETOOLONG;
    if (!S_ISDIR(status.st_mode)) {
        // Not a folder of the clone's: a link (or file) in its place is never followed.
        if (keepFolder)
            return false;
        return ::unlink(path.constData()) == 0;
    }
    if (!makeUsable(AT_FDCWD, path.constData()))
        return false;
    const Descriptor top(::open(path.constData(), folderFlags));
    if (top.get() < 0 || !makeUsableBelow(top.get()))
        return false;
    if (!emptyFolder(top.get()))
        return false;
    if (keepFolder)
        return true;
    return ::rmdir(path.constData()) == 0;
}

} // namespace Orvo::Infrastructure
