#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// Git's own lock on the live index, held for the whole of one guarded write, and a private copy of the index
// that git works on (through GIT_INDEX_FILE) until the result is verified and published.
//
// The protocol is git's lock-file convention: whoever creates "index.lock" may write the index, and a new index
// becomes live by renaming the lock file over "index". The lock file is created exclusively and kept open with an
// exclusive OFD lock (flock where OFD locks are missing), so that a repository read can tell a running write from
// one whose process ended: closing any other descriptor of the file leaves that lock in place.
//
// The private index is "orvo-write-" + 32 hexadecimal digits + ".index" beside "index.lock"; the repository
// limitation scan relies on that name. Use: tryBegin; copy; git on the private index; publish or keepForReview
// or neither; then dispose, which the destructor also does. One transaction belongs to one write on one thread.
class IndexTransaction {
public:
    // Holds "index.lock" in the git directory, or nothing when the file already exists (another program holds
    // the index; nothing is created then). Other failures throw (IOException, AccessDeniedException). Holding
    // the lock, it deletes the partial copies ("orvo-write-*.index.partial") that writes which ended while
    // copying left behind; whole private indexes are never touched.
    static std::unique_ptr<IndexTransaction> tryBegin(const QString& gitDirectory);

    IndexTransaction(const IndexTransaction&) = delete;
    IndexTransaction& operator=(const IndexTransaction&) = delete;
    ~IndexTransaction();

    // Copies the live index to the private index with the live index's modification time and permissions;
    // without a live index no private index is made. The copy is written under the private index's name +
    // ".partial", synced and only then renamed, so the private index's name never holds a part of an index.
    // Throws OperationCanceledException when cancelled (the partial copy is removed by dispose), IOException on
    // failures.
    void copy(const Domain::CancellationToken& token);

    // The private index equals the live index byte for byte; false without a live index.
    bool unchanged(const Domain::CancellationToken& token) const;

    // Makes the private index the live index: its bytes replace whatever the lock file held, the lock file takes
    // the private index's modification time and the live index's permissions (the private index's when there
    // is no live index) and reaches the disk before it is renamed over "index" and the folder is synced. A cancellation
    // before the rename throws OperationCanceledException and leaves the live index as it was; a failing rename throws.
    void publish(const Domain::CancellationToken& token);

    // Releases the lock (deleting the lock file unless it was published) and deletes the private index, unless it
    // is kept for review, and git's lock on it. Errors while deleting are ignored. Safe to call more than once.
    void dispose() noexcept;

    // Keeps the private index through disposal and returns an Uncertain result with the message and commit, no
    // snapshot, and the details followed directly by "Recovery index: " and the private index's path.
    Domain::GitWriteResult keepForReview(
        const QString& message, const std::optional<QString>& commitId, const QString& details);

    const QString& writeId() const noexcept { return writeId_; }
    // What git is given as GIT_INDEX_FILE.
    const QString& privateIndexPath() const noexcept { return privateIndexPath_; }
    const QString& liveIndexPath() const noexcept { return liveIndexPath_; }
    const QString& lockPath() const noexcept { return lockPath_; }
    bool isPublished() const noexcept { return published_; }
    bool isKeptForReview() const noexcept { return keptForReview_; }

private:
    IndexTransaction(QString gitDirectory, QString writeId, int lockDescriptor);
    // Where the copy is made before it becomes the private index.
    QString partialPath() const;

    QString gitDirectory_;
    QString writeId_;
    QString privateIndexPath_;
    QString liveIndexPath_;
    QString lockPath_;
    int lockDescriptor_ = -1;
    bool published_ = false;
    bool keptForReview_ = false;
    bool disposed_ = false;
};

} // namespace Orvo::Infrastructure
