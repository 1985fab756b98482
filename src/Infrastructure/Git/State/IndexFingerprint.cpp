#include "Infrastructure/Git/State/IndexFingerprint.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/State/ReadOnlyFile.h"
#include "Infrastructure/Git/State/StateFile.h"

#include <QCryptographicHash>
#include <QDir>

#include <optional>

namespace Orvo::Infrastructure {

namespace {
constexpr qint64 chunkSize = 16384;
} // namespace

QString IndexFingerprint::read(const QString& gitDirectory, const Domain::CancellationToken& token)
{
    if (gitDirectory.isEmpty())
        throw Domain::ArgumentException(QStringLiteral("A git directory is required."));
    token.throwIfCancellationRequested();
    std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(QDir(gitDirectory).filePath(QStringLiteral("index")));
    if (!file) {
        // Only a missing index is "absent"; a missing git directory is an error of its own.
        if (!ReadOnlyFile::isFolder(gitDirectory))
            throw Domain::IOException(QStringLiteral("Could not find a part of the path '%1'.").arg(gitDirectory));
        return absent();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[chunkSize];
    for (;;) {
        token.throwIfCancellationRequested();
        const qint64 count = file->read(buffer, chunkSize);
        if (count == 0)
            break;
        hash.addData(QByteArrayView(buffer, count));
    }
    return StateFile::fingerprint(hash);
}

} // namespace Orvo::Infrastructure
