/*
 * Reads a file in chunks, adds what it keeps to the caller's running hash and returns the text.
 * The hash is not finished here, so a caller can feed several files into it before fingerprint()
 * renders the result.
 */
#include "Infrastructure/Git/State/StateFile.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {
constexpr qint64 readChunkSize = 16384;
} // namespace

QString StateFile::read(
    const QString& path, QCryptographicHash& hash, qint64 limit, const Domain::CancellationToken& token)
{
    if (limit < 0)
        throw Domain::ArgumentOutOfRangeException(QStringLiteral("The byte limit must not be negative."));
    token.throwIfCancellationRequested();
    ReadOnlyFile file = ReadOnlyFile::open(path);
    // One byte past the limit tells that the file is longer.
    QByteArray kept;
    char buffer[readChunkSize];
    while (kept.size() <= limit) {
        token.throwIfCancellationRequested();
        // With a limit of 10, at most 11 bytes are asked for in total; a size of 11 ends the loop
        // and marks the file as longer.
        const qint64 count = file.read(buffer, std::min<qint64>(readChunkSize, limit + 1 - kept.size()));
        if (count == 0)
            break;
        kept.append(buffer, count);
    }
    if (kept.size() <= limit) {
        hash.addData(kept);
        return GitBytes::decodeLenient(kept);
    }
    kept.truncate(limit);
    hash.addData(kept);
    const ReadOnlyFile::Stamp stamp = file.stamp();
    for (const qint64 value : { stamp.size, stamp.modified, stamp.changed }) {
        // A fixed byte order makes the hashed bytes independent of the machine.
        const quint64 bits = qToLittleEndian(static_cast<quint64>(value));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&bits), sizeof bits));
    }
    // Ending after a line feed keeps a partly read line, or a UTF-8 character split by the limit,
    // out of the text.
    const qsizetype lastLineFeed = kept.lastIndexOf('\n');
    return lastLineFeed < 0 ? QString() : GitBytes::decodeLenient(QByteArrayView(kept).first(lastLineFeed + 1));
}

QString StateFile::fingerprint(const QCryptographicHash& hash)
{
    return QString::fromLatin1(hash.resultView().toByteArray().toHex().toUpper());
}

} // namespace Orvo::Infrastructure
