#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include "Infrastructure/Git/Processes/Descriptor.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteResult;

namespace {

constexpr qint64 chunkSize = 65536;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

int openFile(const QString& path, int flags, mode_t mode = 0)
{
    int descriptor = -1;
    do
        descriptor = ::open(native(path).constData(), flags | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

[[noreturn]] void fail(int error, const QString& path, const char* failure)
{
    Domain::SystemErrors::throwForPath(error, path, QString::fromUtf8(failure));
}

qint64 readSome(int descriptor, char* buffer, qint64 size, const QString& path)
{
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, static_cast<size_t>(size));
        if (count >= 0)
            return count;
        if (errno != EINTR)
            fail(errno, path, "Could not read '%1': %2.");
    }
}

// Reads until the buffer is full or the file ends.
qint64 readFull(int descriptor, char* buffer, qint64 size, const QString& path)
{
    qint64 filled = 0;
    while (filled < size) {
        const qint64 count = readSome(descriptor, buffer + filled, size - filled, path);
        if (count == 0)
            break;
        filled += count;
    }
    return filled;
}

void writeAll(int descriptor, const char* data, qint64 size, const QString& path)
{
    while (size > 0) {
        const ssize_t count = ::write(descriptor, data, static_cast<size_t>(size));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, path, "Could not write '%1': %2.");
        }
        data += count;
        size -= count;
    }
}

// The chunk the kernel copies between two checks of the token.
constexpr size_t kernelChunkSize = 4 * 1024 * 1024;

// Copies everything from one open file to another, checking the token before every chunk. The kernel copies
// between the files where it can (both descriptors at their offsets), which spares a pass through our memory;
// otherwise the bytes pass through a buffer.
void copyAll(int from, const QString& fromPath, int to, const QString& toPath, const CancellationToken& token)
{
    for (bool first = true;; first = false) {
        token.throwIfCancellationRequested();
        const ssize_t count = ::copy_file_range(from, nullptr, to, nullptr, kernelChunkSize, 0);
        if (count == 0)
            return;
        if (count > 0)
            continue;
        if (errno == EINTR)
            continue;
        // Only before the first byte may the copy fall back to the buffer: the offsets stay where they were.
        if (!first || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP))
            fail(errno, toPath, "Could not write '%1': %2.");
        break;
    }
    std::vector<char> buffer(chunkSize);
    for (;;) {
        token.throwIfCancellationRequested();
        const qint64 count = readSome(from, buffer.data(), chunkSize, fromPath);
        if (count == 0)
            return;
        writeAll(to, buffer.data(), count, toPath);
    }
}

struct timespec modificationTime(int descriptor, const QString& path)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        fail(errno, path, "Could not read '%1': %2.");
    return status.st_mtim;
}

void setModificationTime(int descriptor, const struct timespec& time, const QString& path)
{
    const struct timespec times[2] = { { 0, UTIME_OMIT }, time };
    if (::futimens(descriptor, times) != 0)
        fail(errno, path, "Could not set the time of '%1': %2.");
}

void syncFile(int descriptor, const QString& path)
{
    while (::fsync(descriptor) != 0)
        if (errno != EINTR)
            fail(errno, path, "Could not write '%1': %2.");
}

void syncData(int descriptor, const QString& path)
{
    while (::fdatasync(descriptor) != 0)
        if (errno != EINTR)
            fail(errno, path, "Could not write '%1': %2.");
}

// An exclusive lock that lives as long as this open file: an OFD lock, or flock where the kernel has no OFD
// locks. Never a traditional record lock, which closing any other descriptor of the file would drop.
bool lockExclusively(int descriptor)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

void removeQuietly(const QString& path)
{
    ::unlink(native(path).constData());
}

// The permission bits of a file, or nothing when it cannot be examined.
std::optional<mode_t> permissionsOf(const QString& path)
{
    struct stat status = {};
    if (::stat(native(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode & 0777;
}

void setPermissions(int descriptor, mode_t mode, const QString& path)
{
    if (::fchmod(descriptor, mode) != 0)
        fail(errno, path, "Could not set the permissions of '%1': %2.");
}

void syncFolder(const QString& path)
{
    const Descriptor folder(openFile(path, O_RDONLY | O_DIRECTORY));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

const QString partialEnding = QStringLiteral(".partial");

} // namespace

IndexTransaction::IndexTransaction(QString gitDirectory, QString writeId, int lockDescriptor)
    : gitDirectory_(std::move(gitDirectory))
    , writeId_(std::move(writeId))
    , privateIndexPath_(
          QDir(gitDirectory_).filePath(QStringLiteral("orvo-write-") + writeId_ + QStringLiteral(".index")))
    , liveIndexPath_(QDir(gitDirectory_).filePath(QStringLiteral("index")))
    , lockPath_(liveIndexPath_ + QStringLiteral(".lock"))
    , lockDescriptor_(lockDescriptor)
{
}

std::unique_ptr<IndexTransaction> IndexTransaction::tryBegin(const QString& gitDirectory)
{
    const QString writeId = QUuid::createUuid().toString(QUuid::Id128).toLower();
    const QString lockPath = QDir(gitDirectory).filePath(QStringLiteral("index.lock"));
    const int descriptor = openFile(lockPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
        const int error = errno;
        struct stat status = {};
        if (error == EEXIST && ::lstat(native(lockPath).constData(), &status) == 0)
            return nullptr;
        fail(error, lockPath, "Could not create '%1': %2.");
    }
    if (!lockExclusively(descriptor)) {
        const int error = errno;
        removeQuietly(lockPath);
        ::close(descriptor);
        fail(error, lockPath, "Could not lock '%1': %2.");
    }
    // A copy is only ever made under this lock, so a partial copy found now was left by a write that ended
    // while copying. It never holds anything but the first bytes of the live index.
    const QDir folder(gitDirectory);
    for (const QString& name : folder.entryList({ QStringLiteral("orvo-write-*.index") + partialEnding },
             QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive))
        removeQuietly(folder.filePath(name));
    return std::unique_ptr<IndexTransaction>(new IndexTransaction(gitDirectory, writeId, descriptor));
}

IndexTransaction::~IndexTransaction()
{
    dispose();
}

void IndexTransaction::copy(const CancellationToken& token)
{
    const Descriptor live(openFile(liveIndexPath_, O_RDONLY));
    if (live.get() < 0) {
        if (errno == ENOENT)
            return;
        fail(errno, liveIndexPath_, "Could not read '%1': %2.");
    }
    // The copy is made under another name and takes the private index's name only once it is whole and on the
    // disk: a private index found beside an "index.lock" after a crash is then always a whole index.
    const QString partial = partialPath();
    const Descriptor copied(openFile(partial, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
    if (copied.get() < 0)
        fail(errno, partial, "Could not create '%1': %2.");
    copyAll(live.get(), liveIndexPath_, copied.get(), partial, token);
    if (const std::optional<mode_t> mode = permissionsOf(liveIndexPath_))
        setPermissions(copied.get(), *mode, partial);
    setModificationTime(copied.get(), modificationTime(live.get(), liveIndexPath_), partial);
    token.throwIfCancellationRequested();
    // The private index is created new, never over an existing file.
    const QByteArray from = native(partial);
    const QByteArray to = native(privateIndexPath_);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL)
            fail(errno, privateIndexPath_, "Could not create '%1': %2.");
        // A file system without that rename: a hard link is made only where no file is.
        if (::link(from.constData(), to.constData()) != 0)
            fail(errno, privateIndexPath_, "Could not create '%1': %2.");
        removeQuietly(partial);
    }
}

bool IndexTransaction::unchanged(const CancellationToken& token) const
{
    const Descriptor live(openFile(liveIndexPath_, O_RDONLY));
    if (live.get() < 0) {
        if (errno == ENOENT)
            return false;
        fail(errno, liveIndexPath_, "Could not read '%1': %2.");
    }
    const Descriptor copied(openFile(privateIndexPath_, O_RDONLY));
    if (copied.get() < 0) {
        if (errno == ENOENT)
            return false;
        fail(errno, privateIndexPath_, "Could not read '%1': %2.");
    }
    struct stat liveStatus = {};
    struct stat copiedStatus = {};
    if (::fstat(live.get(), &liveStatus) != 0)
        fail(errno, liveIndexPath_, "Could not read '%1': %2.");
    if (::fstat(copied.get(), &copiedStatus) != 0)
        fail(errno, privateIndexPath_, "Could not read '%1': %2.");
    if (liveStatus.st_size != copiedStatus.st_size)
        return false;
    // An index ends with the hash of everything before it, so a changed index almost always differs there.
    constexpr qint64 endingSize = 64;
    if (liveStatus.st_size >= endingSize) {
        char leftEnd[endingSize];
        char rightEnd[endingSize];
        const off_t at = liveStatus.st_size - endingSize;
        // Anything but two whole endings is left to the comparison below, which reports read failures.
        if (::pread(live.get(), leftEnd, endingSize, at) == endingSize
            && ::pread(copied.get(), rightEnd, endingSize, at) == endingSize
            && std::memcmp(leftEnd, rightEnd, endingSize) != 0)
            return false;
    }
    std::vector<char> left(chunkSize);
    std::vector<char> right(chunkSize);
    for (;;) {
        token.throwIfCancellationRequested();
        const qint64 leftCount = readFull(live.get(), left.data(), chunkSize, liveIndexPath_);
        const qint64 rightCount = readFull(copied.get(), right.data(), chunkSize, privateIndexPath_);
        if (leftCount != rightCount || std::memcmp(left.data(), right.data(), static_cast<size_t>(leftCount)) != 0)
            return false;
        if (leftCount < chunkSize)
            return true;
    }
}

void IndexTransaction::startWriting() noexcept
{
    if (writing_.valid())
        writing_.wait();
    const int file = openFile(privateIndexPath_, O_RDONLY);
    if (file < 0)
        return;
    try {
        // The file's bytes and its metadata alike: the wait in publish() is then for nothing or little.
        writing_ = std::async(std::launch::async, [file]() -> std::optional<Written> {
            struct stat status = {};
            const bool written = ::fstat(file, &status) == 0 && ::fsync(file) == 0;
            ::close(file);
            if (!written)
                return std::nullopt;
            return Written { .device = status.st_dev, .inode = status.st_ino };
        });
    } catch (...) {
        // No thread to be had: the writing at least begins.
        ::sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(file);
    }
}

void IndexTransaction::publish(const CancellationToken& token)
{
    const std::optional<Written> written = writing_.valid() ? writing_.get() : std::nullopt;
    if (lockDescriptor_ < 0 || published_)
        throw Domain::InvalidOperationException(QStringLiteral("The index transaction no longer holds its lock."));
    const Descriptor copied(openFile(privateIndexPath_, O_RDONLY));
    if (copied.get() < 0)
        fail(errno, privateIndexPath_, "Could not read '%1': %2.");
    // The new index keeps the live index's permissions (a shared repository's group bits among them); without
    // a live index it takes those git gave the private index.
    std::optional<mode_t> mode = permissionsOf(liveIndexPath_);
    if (!mode)
        mode = permissionsOf(privateIndexPath_);

    // Git wrote the private index whole (it renames its own lock file into place), so the private index itself
    // becomes the live index, with its own modification time: it takes a second name, which is renamed over
    // "index". Where the file system has no hard links, its bytes are copied into the lock file instead.
    const QString partial = partialPath();
    removeQuietly(partial);
    if (::link(native(privateIndexPath_).constData(), native(partial).constData()) != 0) {
        publishCopy(copied.get(), mode, token);
        return;
    }
    struct stat status = {};
    if (::fstat(copied.get(), &status) != 0)
        fail(errno, privateIndexPath_, "Could not read '%1': %2.");
    const bool modeKept = !mode || (status.st_mode & 0777) == *mode;
    if (!modeKept)
        setPermissions(copied.get(), *mode, privateIndexPath_);
    // The very file startWriting() put on the disk, its permissions as they were, needs only its bytes checked:
    // the second name changed nothing that reading it back needs.
    if (written && modeKept && written->device == status.st_dev && written->inode == status.st_ino)
        syncData(copied.get(), privateIndexPath_);
    else
        syncFile(copied.get(), privateIndexPath_);
    // Last moment to stop: nothing has been moved yet (dispose removes the second name).
    token.throwIfCancellationRequested();

    if (::rename(native(partial).constData(), native(liveIndexPath_).constData()) != 0) {
        const int error = errno;
        removeQuietly(partial);
        fail(error, privateIndexPath_, "Could not move '%1' over the index: %2.");
    }
    published_ = true;
    // The rename reaches the disk with the folder. The new index is live whatever this reports.
    syncFolder(gitDirectory_);
    // The lock file was never written: it goes, and our lock with its descriptor.
    removeQuietly(lockPath_);
    ::close(lockDescriptor_);
    lockDescriptor_ = -1;
}

void IndexTransaction::publishCopy(int copied, const std::optional<mode_t>& mode, const CancellationToken& token)
{
    // The lock file holds only this index, whatever an earlier attempt left in it.
    if (::ftruncate(lockDescriptor_, 0) != 0 || ::lseek(lockDescriptor_, 0, SEEK_SET) != 0)
        fail(errno, lockPath_, "Could not write '%1': %2.");
    copyAll(copied, privateIndexPath_, lockDescriptor_, lockPath_, token);
    if (mode)
        setPermissions(lockDescriptor_, *mode, lockPath_);
    setModificationTime(lockDescriptor_, modificationTime(copied, privateIndexPath_), lockPath_);
    syncFile(lockDescriptor_, lockPath_);
    // Last moment to stop: nothing has been moved yet.
    token.throwIfCancellationRequested();

    if (::rename(native(lockPath_).constData(), native(liveIndexPath_).constData()) != 0)
        fail(errno, lockPath_, "Could not move '%1' over the index: %2.");
    published_ = true;
    // The rename reaches the disk with the folder. The new index is live whatever this reports.
    syncFolder(gitDirectory_);
    // Our lock now sits on the live index; it goes with the descriptor.
    ::close(lockDescriptor_);
    lockDescriptor_ = -1;
}

void IndexTransaction::dispose() noexcept
{
    if (disposed_)
        return;
    disposed_ = true;
    if (writing_.valid())
        writing_.wait();
    // The lock file goes last and is closed after it is deleted, so that no read sees the private index beside
    // an "index.lock" nobody holds.
    removeQuietly(privateIndexPath_ + QStringLiteral(".lock"));
    removeQuietly(partialPath());
    if (!keptForReview_)
        removeQuietly(privateIndexPath_);
    if (!published_)
        removeQuietly(lockPath_);
    if (lockDescriptor_ >= 0) {
        ::close(lockDescriptor_);
        lockDescriptor_ = -1;
    }
}

QString IndexTransaction::partialPath() const
{
    return privateIndexPath_ + partialEnding;
}

GitWriteResult IndexTransaction::keepForReview(
    const QString& message, const std::optional<QString>& commitId, const QString& details)
{
    keptForReview_ = true;
    return GitWriteResult {
        .outcome = Domain::GitWriteOutcome::Uncertain,
        .message = message,
        .details = details + Domain::WriteOutcomeText::recoveryIndex(privateIndexPath_),
        .commitId = commitId,
    };
}

} // namespace Orvo::Infrastructure
