#pragma once

#include "Domain/Status/RepositoryChange.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Platform/Watching/DirectoryWatcher.h"
#include "Infrastructure/Watching/ChangeAccumulator.h"
#include "Infrastructure/Watching/WatchedPathClassifier.h"
#include "Infrastructure/Watching/WatcherRecovery.h"

#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Orvo::Infrastructure {

// The changes of one open repository, as settled batches: it watches the working tree, the git folders, the
// repository folder itself (created, deleted or moved) and the user's global git configuration files, sorts every
// notification and hands the results out one batch at a time. When a watcher cannot start or reports an error, the
// repository is read again in full at once and every five seconds. The first batch is a full re-read, unless the
// source is given the time its snapshot began to be read: then only what changed from that time on is handed out
// (entries whose status changed at or after it, found as the watches are added, sorted like any notification), and
// the watches are added on a thread of its own after the constructor returns (settle waits for them).
// An "index.lock" of the git folder that is made or written and still there a while later has the repository read
// again in full then (a program that ended may have left it, and nothing else changes), and so has the removal of a
// lock that lingered so; git's own short use of the lock gives nothing. Signals come from the
// watchers' threads and from the application (after a write); one reader at a time.
class RepositoryChangeSource {
public:
    // How long after "index.lock" of the git folder was last made or written the repository is read again, when
    // the lock is still there: a little longer than the read's wait before it takes a lock nobody uses for one a
    // program that ended left behind.
    static constexpr std::chrono::milliseconds defaultLockRecheck { 3500 };

    RepositoryChangeSource(const Domain::RepositorySnapshot& snapshot, const QStringList& globalConfigFiles,
        std::chrono::milliseconds pollingPeriod = WatcherRecovery::defaultPeriod,
        std::optional<std::chrono::system_clock::time_point> readBegan = std::nullopt,
        std::chrono::milliseconds lockRecheck = defaultLockRecheck);
    ~RepositoryChangeSource();
    RepositoryChangeSource(const RepositoryChangeSource&) = delete;
    RepositoryChangeSource& operator=(const RepositoryChangeSource&) = delete;

    // One changed repository-relative path, or none for a full re-read; nothing after disposal.
    void signal(const std::optional<QString>& path);
    void reconcile() { signal(std::nullopt); }
    // Hands on every notification the system had queued for the watchers when it was called, and gives how many
    // changes the source has heard of by itself so far (its watchers, its polling and its first full re-read; not
    // the signals given to it). The count only grows, so an unchanged count means nothing was heard in between.
    // None while it polls or once it is disposed: a change may then go unheard.
    // With since: the count only when no change was heard at or after it.
    std::optional<std::uint64_t> settle(std::optional<std::chrono::steady_clock::time_point> since = std::nullopt);
    // Waits for the next settled batch. Throws OperationCanceledException when cancelled, and
    // ObjectDisposedException once the source is disposed and no batch is left to take.
    Domain::RepositoryChange read(const Domain::CancellationToken& token);
    // Whether a failed watcher has the repository read again every few seconds.
    bool isPolling() const;
    // Folders watched once the watches are added, for measurements.
    int watchCount();
    // Stops every watcher and the polling, and releases a waiting reader. Safe to call twice.
    void dispose();

private:
    using Handler = std::function<void(const DirectoryEvent&)>;

    void start(const QString& root, const std::optional<QString>& gitDirectory,
        const std::optional<QString>& commonDirectory, const QStringList& globalConfigFiles,
        std::optional<std::chrono::system_clock::time_point> readBegan);
    // Waits until every watch is added; false once disposed.
    bool waitReady();
    // found sorts what the watcher found changed since the snapshot's read began.
    void watch(DirectoryWatcher::Options options, Handler handler, const Handler& found);
    // A change the source heard of by itself: counted, then signalled.
    void heard(const std::optional<QString>& path);
    void heard(const WatchedPath& classified);
    ChangeAccumulator::Time elapsed() const;

    mutable std::mutex gate_;
    std::condition_variable_any wake_;
    ChangeAccumulator accumulator_;
    // The wake-up queue: one token at most, the accumulator holds the content.
    bool woken_ = false;
    bool disposed_ = false;
    std::uint64_t heard_ = 0;
    // When the last change was heard.
    std::optional<std::chrono::steady_clock::time_point> lastHeard_;
    std::chrono::milliseconds lockRecheck_;
    // The "index.lock" last made or written, and when it is looked at again.
    QString lock_;
    std::optional<ChangeAccumulator::Time> lockRecheckAt_;
    // The lock was there when the watches were added, or still there when it was looked at again: its removal may
    // end what it blocked, and is read again in full.
    bool lockLingers_ = false;
    std::chrono::steady_clock::time_point started_;
    WatcherRecovery recovery_;
    // Set under the gate once every watch is added.
    bool ready_ = false;
    std::condition_variable_any readyChanged_;
    std::vector<std::unique_ptr<DirectoryWatcher>> watchers_;
    // Adds the watches when the source was given the time its snapshot's read began.
    std::thread setup_;
};

// Starts watching an open repository. The global configuration files are a fixed list, or, without one, the
// process environment's at each start.
class RepositoryWatcher {
public:
    explicit RepositoryWatcher(std::optional<QStringList> globalConfigFiles = std::nullopt);

    std::shared_ptr<RepositoryChangeSource> watch(const Domain::RepositorySnapshot& snapshot) const;
    // Hands out only what changed from the time the snapshot began to be read, in place of a first full re-read.
    std::shared_ptr<RepositoryChangeSource> watch(
        const Domain::RepositorySnapshot& snapshot, std::chrono::system_clock::time_point readBegan) const;

private:
    std::optional<QStringList> globalConfigFiles_;
};

} // namespace Orvo::Infrastructure
