#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QCryptographicHash>
#include <QString>

namespace Orvo::Infrastructure {

// Reads one of git's state files while feeding every byte of it into a running hash, so that a
// fingerprint covers the whole file even where only its start is kept as text.
class StateFile {
public:
    StateFile() = delete;

    // The file's text, with every byte of the file added to hash. At most limit bytes are kept:
    // when the file is longer, the text ends with the last line feed within the limit (empty when
    // there is none) while the rest is still read and hashed. Invalid UTF-8 becomes U+FFFD.
    // Throws IOException for a missing or unreadable file, OperationCanceledException when
    // cancelled, ArgumentOutOfRangeException for a negative limit.
    static QString read(
        const QString& path, QCryptographicHash& hash, qint64 limit, const Domain::CancellationToken& token);

    // A finished hash as a fingerprint: 64 upper-case hexadecimal digits for SHA-256.
    static QString fingerprint(const QCryptographicHash& hash);
};

} // namespace Orvo::Infrastructure
