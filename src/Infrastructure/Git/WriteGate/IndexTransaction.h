#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"

#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <sys/types.h>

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
    // ".partial" and only then renamed, so the private index's name never holds a part of an index that a
    // stopped process left. It is not synced: it only reaches the disk as git's private index, which git writes
    // unsynced anyway, and a recovery index is offered only when its trailing hash shows it whole.
    // Throws OperationCanceledException when cancelled (the partial copy is removed by dispose), IOException on
    // failures.
    void copy(const Domain::CancellationToken& token);

    // The private index equals the live index byte for byte; false without a live index. Files of different sizes
    // or different endings (an index ends with the hash of its content) differ without being read through.
    bool unchanged(const Domain::CancellationToken& token) const;

    // The fingerprint of the live index as the write read it, with its file's stamp: the checks of this write
    // hash the index again only when its file changed since. Nothing until the router records it.
    const std::optional<IndexFingerprint::Taken>& liveIndex() const noexcept { return liveIndex_; }
    void recordLiveIndex(const std::optional<IndexFingerprint::Taken>& index) { liveIndex_ = index; }

    // Makes the private index the live index: it takes the live index's permissions (its own when there is no
    // live index) and reaches the disk, then a second name of it (a hard link, under the ".partial" name) is
    // renamed over "index", the folder is synced and the lock file deleted; the private index keeps its name
    // until disposal. Where no hard link can be made, its bytes replace whatever the lock file held, the lock
    // file takes the private index's modification time and reaches the disk before it is renamed over "index".
    // A cancellation before the rename throws OperationCanceledException and leaves the live index as it was; a
    // failing rename throws.
    void publish(const Domain::CancellationToken& token);

    // Starts writing the private index git made to the disk, on a thread of its own, so that publishing waits less
    // for it. Best effort: nothing is reported, and publish() still makes sure the index it publishes is on the disk.
    void startWriting() noexcept;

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
    // Where the copy is made before it becomes the private index, and the private index's second name while it
    // is published.
    QString partialPath() const;
    // publish() through the lock file, for file systems without hard links.
    void publishCopy(int copied, const std::optional<mode_t>& mode, const Domain::CancellationToken& token);

    QString gitDirectory_;
    QString writeId_;
    QString privateIndexPath_;
    QString liveIndexPath_;
    QString lockPath_;
    int lockDescriptor_ = -1;
    std::optional<IndexFingerprint::Taken> liveIndex_;
    bool published_ = false;
    bool keptForReview_ = false;
    bool disposed_ = false;
    // A file startWriting() put on the disk whole.
    struct Written {
        dev_t device = 0;
        ino_t inode = 0;
    };
    // startWriting()'s work, waited for before the private index is published or deleted.
    std::future<std::optional<Written>> writing_;
};

} // namespace Orvo::Infrastructure
