/*
 * Reads the beginning of a blob through git, or of a working file through system calls, up to a
 * byte limit that may be 0 but not negative. Content longer than the limit is cut there without an
 * error.
 */
#include "Infrastructure/Git/Diff/BlobPreviewReader.h"

#include "Infrastructure/Git/Processes/Descriptor.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Domain/Paths/GitObjectId.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

constexpr qint64 readBlock = 4096;

void checkLimit(qint64 byteLimit)
{
    if (byteLimit < 0)
        throw Domain::ArgumentOutOfRangeException(QStringLiteral("The byte limit must not be negative."));
}

} // namespace

BlobPreviewReader::BlobPreviewReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

QByteArray BlobPreviewReader::blob(
    const QString& root, const QString& id, qint64 byteLimit, const Domain::CancellationToken& token) const
{
    checkLimit(byteLimit);
    // The id becomes an argument of git, so it is validated before the process starts.
    Domain::GitObjectId::validate(id);
    const GitResult result = runner_.run(
        root, { QStringLiteral("cat-file"), QStringLiteral("blob"), id }, token, { .truncateAt = byteLimit });
    return result.standardOutput;
}

QByteArray BlobPreviewReader::file(const QString& fullPath, qint64 byteLimit, const Domain::CancellationToken& token)
{
    checkLimit(byteLimit);
    token.throwIfCancellationRequested();
    int value = -1;
    do {
        // Non-blocking, so that a pipe in place of the file cannot stall the open.
        value = ::open(
            QFile::encodeName(fullPath).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    } while (value < 0 && errno == EINTR);
    // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a symbolic link.
    if (value < 0 && errno == ELOOP)
        throw Domain::IOException(QStringLiteral("'%1' is a symbolic link, not a file.").arg(fullPath));
    if (value < 0)
        Domain::SystemErrors::throwForPath(errno, fullPath);
    const Descriptor descriptor(value);
    struct stat info { };
    // The open descriptor is examined, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(descriptor.get(), &info) != 0)
        Domain::SystemErrors::throwForPath(errno, fullPath);
    if (!S_ISREG(info.st_mode))
        throw Domain::IOException(QStringLiteral("'%1' is not a regular file.").arg(fullPath));
    // A limit of 1000 and a file of 250 bytes give a buffer of 250; bytes appended after this
    // point are not read.
    QByteArray bytes(static_cast<qsizetype>(std::min<qint64>(byteLimit, info.st_size)), Qt::Uninitialized);
    qint64 filled = 0;
    // Reading in blocks lets a cancellation take effect between them: 10000 bytes are asked for as
    // 4096, 4096 and 1808, or in more steps when a read returns less.
    while (filled < bytes.size()) {
        token.throwIfCancellationRequested();
        const qint64 wanted = std::min<qint64>(readBlock, bytes.size() - filled);
        const ssize_t read = ::read(descriptor.get(), bytes.data() + filled, static_cast<size_t>(wanted));
        if (read < 0) {
            if (errno == EINTR)
                continue;
            Domain::SystemErrors::throwForPath(errno, fullPath);
        }
        if (read == 0)
            break;
        filled += read;
    }
    // If the file shrank while being read, the end of the buffer was never filled and must be cut
    // off.
    bytes.truncate(static_cast<qsizetype>(filled));
    return bytes;
}

} // namespace Orvo::Infrastructure
