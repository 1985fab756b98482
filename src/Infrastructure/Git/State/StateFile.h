#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QCryptographicHash>
#include <QString>

namespace Orvo::Infrastructure {

// Reads one of git's state files up to a byte limit while feeding what it read into a running
// hash. A file within the limit is hashed byte for byte; a longer one by its first limit bytes,
// its length and its change times, so that a change to it still changes the fingerprint while a
// huge file costs no more than the limit.
class StateFile {
public:
    StateFile() = delete;

    // The file's text. At most limit + 1 bytes are read. A file of at most limit bytes is kept and
    // hashed whole. A longer file is cut: its first limit bytes go into the hash, followed by its
    // length and its content and status change times, and the text ends with the last line feed
    // within the limit (empty when there is none). Invalid UTF-8 becomes U+FFFD.
    // Throws IOException for a missing or unreadable file, OperationCanceledException when
    // cancelled, ArgumentOutOfRangeException for a negative limit.
    static QString read(
        const QString& path, QCryptographicHash& hash, qint64 limit, const Domain::CancellationToken& token);

    // A finished hash as a fingerprint: 64 upper-case hexadecimal digits for SHA-256.
    static QString fingerprint(const QCryptographicHash& hash);
};

} // namespace Orvo::Infrastructure
