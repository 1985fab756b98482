/*
 * Opens a path as a descriptor that is known to be a regular file, then reads and stamps it
 * through that descriptor. open() builds on openIfExists() and turns a missing file into an error.
 * A descriptor of -1 marks an object that has been moved from and has nothing to close.
 */
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

// Follows symbolic links. Every failure gives nothing, so isFile() and isFolder() both answer
// false for a path that may not be looked at, too.
std::optional<struct stat> status(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(int descriptor, QString path)
    : descriptor_(descriptor)
    , path_(std::move(path))
{
}

ReadOnlyFile ReadOnlyFile::open(const QString& path)
{
    std::optional<ReadOnlyFile> file = openIfExists(path);
    if (!file)
        Domain::SystemErrors::throwForPath(ENOENT, path);
    return std::move(*file);
}

std::optional<ReadOnlyFile> ReadOnlyFile::openIfExists(const QString& path)
{
    // Non-blocking, so that a pipe in place of a state file cannot stall the open.
    int descriptor = -1;
    do {
        // O_CLOEXEC keeps the descriptor out of the programs this process starts.
        descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // Only ENOENT counts as missing; a path that leads through a plain file (ENOTDIR) throws.
        if (errno == ENOENT)
            return std::nullopt;
        Domain::SystemErrors::throwForPath(errno, path);
    }
    // Owns the descriptor before the checks below, so that a throw from them closes it.
    ReadOnlyFile file(descriptor, path);
    struct stat info { };
    if (::fstat(descriptor, &info) != 0)
        Domain::SystemErrors::throwForPath(errno, path);
    // Opening a folder for reading succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode))
        Domain::SystemErrors::throwForPath(EISDIR, path);
    if (!S_ISREG(info.st_mode))
        throw Domain::IOException(QStringLiteral("Could not read '%1': not a regular file.").arg(path));
    return file;
}

bool ReadOnlyFile::isFile(const QString& path)
{
    const std::optional<struct stat> info = status(path);
    return info && !S_ISDIR(info->st_mode);
}

bool ReadOnlyFile::isFolder(const QString& path)
{
    const std::optional<struct stat> info = status(path);
    return info && S_ISDIR(info->st_mode);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
    , path_(std::move(other.path_))
{
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    // Without this test, assigning an object to itself would close its own descriptor.
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

qint64 ReadOnlyFile::read(char* buffer, qint64 size)
{
    // Repeats only when a signal interrupted the call; a count below size is returned as it is, so
    // callers read on until 0.
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer, static_cast<size_t>(size));
        if (count >= 0)
            return count;
        if (errno != EINTR)
            Domain::SystemErrors::throwForPath(errno, path_);
    }
}

ReadOnlyFile::Stamp ReadOnlyFile::stamp() const
{
    struct stat info { };
    // Asks the descriptor, not the path, so the answer is about the opened file even after another
    // has taken its name.
    if (::fstat(descriptor_, &info) != 0)
        Domain::SystemErrors::throwForPath(errno, path_);
    // 2 s and 5 ns become 2000000005.
    const auto nanoseconds
        = [](const timespec& time) { return static_cast<qint64>(time.tv_sec) * 1000000000 + time.tv_nsec; };
    return Stamp { .size = static_cast<qint64>(info.st_size),
        .modified = nanoseconds(info.st_mtim),
        .changed = nanoseconds(info.st_ctim) };
}

} // namespace Orvo::Infrastructure
