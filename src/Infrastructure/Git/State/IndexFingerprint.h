#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QString>

namespace Orvo::Infrastructure {

// The fingerprint of the live index file: a write compares it with the one taken when the user
// looked, to tell whether the index changed in between.
class IndexFingerprint {
public:
    IndexFingerprint() = delete;

    // The fingerprint of a git directory without an index file.
    static QString absent() { return QStringLiteral("absent"); }

    // The SHA-256 of the bytes of "index" in the git directory as 64 upper-case hexadecimal
    // digits, or absent() when the git directory has no index file. The file is read without
    // any lock, so git is never held up. A missing git directory or any other I/O error throws
    // IOException (or AccessDeniedException); a cancellation throws OperationCanceledException.
    static QString read(const QString& gitDirectory, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
