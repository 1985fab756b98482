/*
 * Loads and replaces one file as a whole, passing its bytes on without parsing them. Both load and
 * save first take a Turn, which makes them run one after the other. A save writes a new file
 * beside the target, flushes it, renames it over the target and then flushes the folder, so a
 * reader that opens the path finds either the old content or the new, not a half-written mix.
 */
#include "Infrastructure/Platform/Storage/JsonFile.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Infrastructure/Platform/Storage/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

using namespace Domain;

namespace {

// Closes a descriptor on the way out.
class OpenFile {
public:
    explicit OpenFile(int descriptor) noexcept
        : descriptor_(descriptor)
    {
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int get() const noexcept { return descriptor_; }
    // Closes now and reports the failure of the close itself.
    int close() noexcept
    {
        // The descriptor is forgotten even when the close fails, since Linux has freed the number
        // by then and another thread may already have it; the destructor must not close it again.
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result;
    }

private:
    int descriptor_;
};

// Reads errno, so it must be called straight after the failed call. The verb completes the
// message: "write" gives "Could not write '%1': %2.", whose places throwForPath receives unfilled.
[[noreturn]] void failOn(const QString& path, const char* what)
{
    SystemErrors::throwForPath(
        errno, path, QLatin1String("Could not ") + QLatin1String(what) + QLatin1String(" '%1': %2."));
}

void writeAll(int descriptor, const QByteArray& bytes, const QString& path)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failOn(path, "write");
        }
        // A write may take only part: of 10 bytes with 4 taken, the next round starts at the fifth
        // with 6 left.
        data += written;
        left -= written;
    }
}

// Flushes the folder itself, so that the rename that just happened in it survives a crash of the machine.
void syncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        failOn(folder, "open");
    OpenFile open(descriptor);
    // EINVAL is let through because some file systems cannot flush a folder.
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        failOn(folder, "flush");
}

} // namespace

// One load or save of the instance at a time; waiting ends early when the token is cancelled.
class JsonFile::Turn {
public:
    Turn(JsonFile& file, const CancellationToken& cancellation)
        : file_(file)
    {
        std::unique_lock lock(file_.mutex_);
        // The wait returns the predicate's last value, so a turn that is free is taken even if the
        // token is already cancelled. When this throws, the destructor does not run, which leaves
        // busy_ to the holder it belongs to.
        if (!file_.released_.wait(lock, cancellation.stopToken(), [this] { return !file_.busy_; }))
            throw OperationCanceledException();
        file_.busy_ = true;
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn()
    {
        {
            std::lock_guard lock(file_.mutex_);
            file_.busy_ = false;
        }
        file_.released_.notify_one();
    }

private:
    JsonFile& file_;
};

JsonFile::JsonFile(QString path, qint64 byteLimit)
    : path_(std::move(path))
    , byteLimit_(byteLimit)
{
}

std::optional<QByteArray> JsonFile::load(const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    Turn turn(*this, cancellation);
    const int descriptor = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        // A missing file gives nullopt, while an empty one gives an empty array.
        if (errno == ENOENT)
            return std::nullopt;
        failOn(path_, "read");
    }
    OpenFile file(descriptor);
    struct stat status { };
    if (::fstat(descriptor, &status) != 0)
        failOn(path_, "read");
    // Opening a folder read-only succeeds, so the kind has to be checked here.
    if (!S_ISREG(status.st_mode))
        throw IOException(QStringLiteral("Could not read '%1': it is not a file.").arg(path_));
    if (status.st_size > byteLimit_)
        throw IOException(QStringLiteral("I/O error occurred."));
    // One byte more than the limit is asked for, so that a file that grew since fstat is still refused.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        // A full buffer does not yet mean the end of the file. With a limit of 10,000 and a size
        // of 100 at fstat, the buffer has 101 bytes; if the file grew to fill them, it becomes
        // 4,298, and later at most 10,001. A file of exactly the limit still passes.
        if (filled == bytes.size()) {
            if (filled > byteLimit_)
                throw IOException(QStringLiteral("I/O error occurred."));
            bytes.resize(qMin<qint64>(byteLimit_ + 1, bytes.size() * 2 + 4096));
        }
        const ssize_t read = ::read(descriptor, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (read < 0) {
            if (errno == EINTR)
                continue;
            failOn(path_, "read");
        }
        if (read == 0)
            break;
        filled += read;
    }
    if (filled > byteLimit_)
        throw IOException(QStringLiteral("I/O error occurred."));
    bytes.truncate(filled);
    return bytes;
}

void JsonFile::save(const Writer& bytes, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    Turn turn(*this, cancellation);
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        SystemErrors::throwForPath(errno ? errno : EIO, folder, QStringLiteral("Could not create '%1': %2."));
    const QString temporary = temporaryPath(path_);
    std::optional<QString> leftover;
    try {
        const int descriptor = ::open(
            QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0)
            failOn(temporary, "create");
        // Set only once this call has created the file, so that a failed exclusive create does not
        // remove a file that belongs to someone else.
        leftover = temporary;
        OpenFile file(descriptor);
        // The writer runs while the turn is held, so it must not load or save through this same
        // object: it would wait for itself. If it throws, the target is untouched and the
        // temporary file is removed.
        writeAll(descriptor, bytes(), temporary);
        // Flushed before the rename; otherwise a machine crash could leave the new name on content
        // that never reached the disk.
        if (::fsync(descriptor) != 0)
            failOn(temporary, "flush");
        if (file.close() != 0)
            failOn(temporary, "close");
        // The last point at which a cancellation counts; after the rename the save is no longer
        // given up.
        cancellation.throwIfCancellationRequested();
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path_).constData()) != 0)
            failOn(path_, "replace");
        // The temporary name is gone now. If the folder flush below fails, the caller gets an
        // exception although the new content is already in place.
        leftover.reset();
        syncFolder(folder);
    } catch (...) {
        TemporaryFiles::remove(leftover);
        throw;
    }
}

QString JsonFile::temporaryPath(const QString& path)
{
    // Kept in the target's own folder because rename cannot cross file systems.
    return path + u'.' + QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)) + QStringLiteral(".tmp");
}

} // namespace Orvo::Infrastructure
