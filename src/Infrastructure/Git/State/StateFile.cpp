#include "Infrastructure/Git/State/StateFile.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/ReadOnlyFile.h"

#include <QByteArray>

namespace Orvo::Infrastructure {

namespace {
constexpr qint64 chunkSize = 16384;
} // namespace

QString StateFile::read(
    const QString& path, QCryptographicHash& hash, qint64 limit, const Domain::CancellationToken& token)
{
    if (limit < 0)
        throw Domain::ArgumentOutOfRangeException(QStringLiteral("The byte limit must not be negative."));
    token.throwIfCancellationRequested();
    ReadOnlyFile file = ReadOnlyFile::open(path);
    QByteArray kept;
    bool cut = false;
    char buffer[chunkSize];
    for (;;) {
        token.throwIfCancellationRequested();
        const qint64 count = file.read(buffer, chunkSize);
        if (count == 0)
            break;
        hash.addData(QByteArrayView(buffer, count));
        const qint64 room = limit - kept.size();
        if (count <= room) {
            kept.append(buffer, count);
        } else {
            if (room > 0)
                kept.append(buffer, room);
            cut = true;
        }
    }
    if (!cut)
        return GitBytes::decodeLenient(kept);
    const qsizetype lastLineFeed = kept.lastIndexOf('\n');
    return lastLineFeed < 0 ? QString() : GitBytes::decodeLenient(QByteArrayView(kept).first(lastLineFeed + 1));
}

QString StateFile::fingerprint(const QCryptographicHash& hash)
{
    return QString::fromLatin1(hash.resultView().toByteArray().toHex().toUpper());
}

} // namespace Orvo::Infrastructure
