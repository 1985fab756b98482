#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace Orvo::Infrastructure {

// The fingerprint of the live index file: a write compares it with the one taken when the user
// looked, to tell whether the index changed in between.
class IndexFingerprint {
public:
    IndexFingerprint() = delete;

    // What the file system says about one index file: git replaces the index by renaming a new
    // file over it, so a rewritten index is another file (another inode) and an index changed in
    // place has a new change time.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedSeconds = 0;
        long long modifiedNanoseconds = 0;
        long long changedSeconds = 0;
        long long changedNanoseconds = 0;

        bool operator==(const Stamp&) const = default;
    };

    // A fingerprint with the stamp of the file it was taken from; no stamp for an absent index, for
    // a file that changed while it was read and for one changed so recently that a change in the
    // same clock tick would keep its times.
    struct Taken {
        QString fingerprint;
        std::optional<Stamp> stamp;

        bool operator==(const Taken&) const = default;
    };

    // The fingerprint of a git directory without an index file.
    static QString absent() { return QStringLiteral("absent"); }

    // The SHA-256 of the bytes of "index" in the git directory as 64 upper-case hexadecimal
    // digits, or absent() when the git directory has no index file. The file is read without
    // any lock, so git is never held up. A missing git directory or any other I/O error throws
    // IOException (or AccessDeniedException); a cancellation throws OperationCanceledException.
    static QString read(const QString& gitDirectory, const Domain::CancellationToken& token);

    // read() together with the file's stamp, taken before and checked after the bytes were hashed.
    static Taken take(const QString& gitDirectory, const Domain::CancellationToken& token);

    // The index file held open, with its stamp: git replaces the index by renaming, so the bytes
    // hashed later are the ones of this moment, unless something changed the file in place (which
    // the stamp taken after hashing tells). Nothing open for a git directory without an index.
    struct Opened {
        std::optional<ReadOnlyFile> file;
        std::optional<Stamp> before;
        long long startedSeconds = 0;
        long long startedNanoseconds = 0;
    };
    // take() in two steps: open() throws as read() does for a missing git directory or an index
    // that cannot be opened; hash() reads the open file, throwing as read() does.
    static Opened open(const QString& gitDirectory, const Domain::CancellationToken& token);
    // With bytes given, it also receives the bytes hashed (none for an absent index), so that a reader can look at
    // exactly the index the fingerprint stands for.
    static Taken hash(Opened& opened, const Domain::CancellationToken& token, QByteArray* bytes = nullptr);
    // The earlier fingerprint while the index file is still the very file it was taken from
    // (same stamp); nothing otherwise.
    static std::optional<Taken> unchanged(const QString& gitDirectory, const Taken& earlier);

    // The fingerprint the index has now: the earlier one when the index file is still the very file
    // it was taken from, unchanged (same stamp), otherwise read() afresh. Throws as read() does.
    static QString again(const QString& gitDirectory, const Taken& earlier, const Domain::CancellationToken& token);

    // again() with the stamp: the earlier fingerprint itself while the index file is still the
    // very file it was taken from, otherwise take() afresh. Throws as read() does.
    static Taken takeAgain(const QString& gitDirectory, const Taken& earlier, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
