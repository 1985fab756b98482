/*
 * Hashes the index file of a git directory and decides whether the result may be reused later
 * without reading the file again. Opening records the clock and the file's stat data before any
 * byte is read. Hashing then streams the open descriptor through SHA-256, stats it again and hands
 * out a stamp only when both stats agree and are older than the recorded clock. A later call stats
 * the path and returns the earlier result on an equal stamp, or else opens and hashes afresh.
 * Nothing is kept here between calls: the caller carries the stamp.
 */
#include "Infrastructure/Git/State/IndexFingerprint.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>

#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace Orvo::Infrastructure {

namespace {

// Large reads: the index of a big repository is tens of megabytes, and the hash keeps up with
// memory speed.
constexpr qint64 hashChunkSize = 262144;

// Anything but a regular file gets no stamp, so a fingerprint taken from it is never reused.
std::optional<IndexFingerprint::Stamp> stampOf(const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    return IndexFingerprint::Stamp { status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
        status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec };
}

std::optional<IndexFingerprint::Stamp> stampOf(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

// Follows a symbolic link, so the stamp is the target's. Any failure, a missing file included,
// gives no stamp, which unchanged() takes as changed.
std::optional<IndexFingerprint::Stamp> stampOf(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

QString indexPath(const QString& gitDirectory)
{
    return QDir(gitDirectory).filePath(QStringLiteral("index"));
}

// SHA-256 with OpenSSL's libcrypto, which picks the processor's SHA extensions or vector code.
class Sha256 {
public:
    Sha256()
        : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
            throw Domain::SystemException(QStringLiteral("SHA-256 is not available."));
    }

    void add(const char* bytes, qint64 count)
    {
        if (EVP_DigestUpdate(context_.get(), bytes, static_cast<size_t>(count)) != 1)
            throw Domain::SystemException(QStringLiteral("SHA-256 failed."));
    }

    // 64 upper-case hexadecimal digits.
    QString hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // Finalising ends the digest: hex() is good for one call, and add() must not follow it.
        if (EVP_DigestFinal_ex(context_.get(), digest, &length) != 1)
            throw Domain::SystemException(QStringLiteral("SHA-256 failed."));
        // fromRawData does not copy, but toHex builds a new array while digest is still alive. The
        // 32 bytes become 64 digits.
        return QString::fromLatin1(
            QByteArray::fromRawData(reinterpret_cast<const char*>(digest), length).toHex().toUpper());
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
};

} // namespace

QString IndexFingerprint::read(const QString& gitDirectory, const Domain::CancellationToken& token)
{
    return take(gitDirectory, token).fingerprint;
}

IndexFingerprint::Taken IndexFingerprint::take(const QString& gitDirectory, const Domain::CancellationToken& token)
{
    Opened opened = open(gitDirectory, token);
    return hash(opened, token);
}

IndexFingerprint::Opened IndexFingerprint::open(const QString& gitDirectory, const Domain::CancellationToken& token)
{
    if (gitDirectory.isEmpty())
        throw Domain::ArgumentException(QStringLiteral("A git directory is required."));
    token.throwIfCancellationRequested();
    std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(indexPath(gitDirectory));
    if (!file) {
        // Only a missing index is "absent"; a missing git directory is an error of its own.
        if (!ReadOnlyFile::isFolder(gitDirectory))
            throw Domain::IOException(QStringLiteral("Could not find a part of the path '%1'.").arg(gitDirectory));
        return {};
    }
    // File times come from the kernel's coarse clock. A file last changed in the current tick
    // could change again within it and keep its times, so only a stamp older than the tick the
    // reading began in stands for the file's bytes.
    struct timespec started = {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &started);
    // Stamped through the descriptor, not the path, so a rename in between cannot pair one file's
    // stamp with another file's bytes.
    const std::optional<Stamp> before = stampOf(file->descriptor());
    return { std::move(file), before, started.tv_sec, started.tv_nsec };
}

IndexFingerprint::Taken IndexFingerprint::hash(
    Opened& opened, const Domain::CancellationToken& token, QByteArray* bytes)
{
    if (bytes)
        bytes->clear();
    if (!opened.file)
        return { absent(), std::nullopt };
    // Reading advances the open file and nothing here rewinds it, so an Opened serves for one
    // call.
    std::optional<ReadOnlyFile>& file = opened.file;
    const std::optional<Stamp>& before = opened.before;
    const std::pair<long long, long long> started(opened.startedSeconds, opened.startedNanoseconds);
    Sha256 hash;
    if (bytes && before)
        bytes->reserve(qsizetype(before->size));
    const std::unique_ptr<char[]> buffer(new char[hashChunkSize]);
    for (;;) {
        // Checked before each chunk, so a cancellation waits for one read of at most 256 KiB.
        token.throwIfCancellationRequested();
        const qint64 count = file->read(buffer.get(), hashChunkSize);
        if (count == 0)
            break;
        hash.add(buffer.get(), count);
        if (bytes)
            bytes->append(buffer.get(), count);
    }
    const std::optional<Stamp> after = stampOf(file->descriptor());
    // Pairs compare seconds first, then nanoseconds, and strictly: with a start of (100, 8000000),
    // a change at (100, 4000000) is settled, while one at (100, 8000000) falls in the same tick
    // and is not.
    const bool settled = before && std::pair(before->changedSeconds, before->changedNanoseconds) < started
        && std::pair(before->modifiedSeconds, before->modifiedNanoseconds) < started;
    // An unsettled or changed file still yields its hash; only the stamp is withheld, which makes
    // the next takeAgain() read the file again.
    return { hash.hex(), settled && before == after ? before : std::nullopt };
}

QString IndexFingerprint::again(
    const QString& gitDirectory, const Taken& earlier, const Domain::CancellationToken& token)
{
    return takeAgain(gitDirectory, earlier, token).fingerprint;
}

IndexFingerprint::Taken IndexFingerprint::takeAgain(
    const QString& gitDirectory, const Taken& earlier, const Domain::CancellationToken& token)
{
    token.throwIfCancellationRequested();
    if (std::optional<Taken> same = unchanged(gitDirectory, earlier))
        return *same;
    return take(gitDirectory, token);
}

std::optional<IndexFingerprint::Taken> IndexFingerprint::unchanged(const QString& gitDirectory, const Taken& earlier)
{
    // The stamp must be tested first: two empty optionals compare equal, so without it an absent
    // index would count as unchanged.
    if (earlier.stamp && stampOf(indexPath(gitDirectory)) == earlier.stamp)
        return earlier;
    return std::nullopt;
}

} // namespace Orvo::Infrastructure
